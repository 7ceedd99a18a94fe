// Reads PNG, JPEG and .pvr.ccz pictures into cairo surfaces for the contact sheets.
#pragma once
#include <cairo.h>

#include <string>

// A new surface (the caller destroys it), or null when the file cannot be read.
cairo_surface_t* loadPicture(const std::string& path);
