// The one installed set of application services.
#include "common/AppServices.h"

namespace {
AppServices* g_services = nullptr;
}

AppServices* AppServices::current() {
    return g_services;
}

platform::Database* AppServices::currentDatabase() {
    return g_services ? g_services->database() : nullptr;
}

void AppServices::install(AppServices* services) {
    g_services = services;
}
