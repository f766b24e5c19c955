// The view mask: which window pixels show the inside of the lens. It lives in the
// stencil buffer, odd values inside the view, written once at set-up.
#pragma once

constexpr int viewMaskWidth = 1024;   // pixels, the window's size
constexpr int viewMaskHeight = 768;

// Reads a 1024x768 8-bit grey PNG into the stencil buffer. The file's first row lands
// on the window's bottom row, so the picture lies upside down on screen. A file that
// cannot be used makes the whole window the view; it is named on stderr.
// Returns whether the file was used. Needs a GL context with a stencil buffer.
bool writeViewMask(const char* file);
