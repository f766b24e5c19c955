// The page's canvas as the game's window: a WebGL context through emscripten's GLUT,
// with depth and a stencil, that keeps its buffers from one frame to the next.
#pragma once

// Makes the context at width x height pixels; false when the browser has no WebGL.
bool openCanvas(int width, int height, const char* title);
