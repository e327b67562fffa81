/*
 * Keeps one copy of the installed functions, replaced whole by each install.
 */
#include "RenderServices.h"

namespace {
RenderServices g_services;
}

void InstallRenderServices(const RenderServices& services) { g_services = services; }

const RenderServices& InstalledRenderServices() { return g_services; }
