/*
 * Holds one process-wide set of service pointers, created on first use, which a guard can swap and
 * later put back.
 */
#include "engine/platform/services.hpp"

namespace engine {

Services& services() {
    static Services installed;
    return installed;
}

Log& log() {
    static StderrLog fallback;
    Log* l = services().log;
    return l ? *l : fallback;
}

ScopedServices::ScopedServices(const Services& s) : saved_(services()) { services() = s; }
ScopedServices::~ScopedServices() { services() = saved_; }

}  // namespace engine
