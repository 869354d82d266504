/*
 * Turns an exception caught by Guarded into one error line built from the callback's label, the
 * component's type and object, and the exception's text.
 */
#include "engine/dispatch.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/component.hpp"
#include "engine/platform/services.hpp"

namespace engine {

namespace {
std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter; if it fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : raw;
}
}  // namespace

void ReportCallbackFailure(std::string_view what, const Component* where, std::exception_ptr error) noexcept {
    // Building the line can throw too, and an exception leaving a noexcept function would end the
    // program.
    try {
        std::string reason = "unknown error";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        std::string line(what);
        if (where) {
            line += " of " + TypeName(*where);
            line += " on '" + where->gameObject().name + "'";
        }
        line += " failed: " + reason;
        log().Error(line);
    } catch (...) {
        // Nothing left to tell it to; the frame goes on regardless.
    }
}

}  // namespace engine
