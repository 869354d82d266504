# The back ends' own tests (the headless runner).
bw_test_suite(test_backends backends DEPS bw_headless)
