/*
 * Keeps a single pointer: a later install replaces it, null clears it.
 */
#include "platform/PlatformServices.h"

namespace {
PlatformServices* current = nullptr;
}

PlatformServices* PlatformServices::installed()
{
    return current;
}

void PlatformServices::install(PlatformServices* services)
{
    current = services;
}
