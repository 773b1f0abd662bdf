// The one installed link from the alert window to the list window.
#include "alerts/ListWindowLink.h"

namespace {
ListWindowLink* g_link = nullptr;
}

ListWindowLink* ListWindowLink::current() {
    return g_link;
}

void ListWindowLink::install(ListWindowLink* link) {
    g_link = link;
}
