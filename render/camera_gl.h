// CameraGl: the camera loaded into the GL (viewport on the letterbox, projection and
// modelview), and clears that keep a letterboxed window's spare edges black.
#pragma once

class Camera;

namespace CameraGl {

// A new window size: the camera fits the picture into it, clears the window and loads
// the viewport, projection and modelview. True when the window should be asked back to
// the camera's chosen size (Camera::fit): the caller hands that to its platform.
bool reshape(Camera& camera, int width, int height);
// Loads the camera's modelview again.
void apply(const Camera& camera);
// glClear of the given buffers that leaves the spare edges of a letterboxed window
// black and clears the picture with the current clear colour. In a window of the
// picture's size it is a plain glClear.
void clear(const Camera& camera, unsigned buffers);
// Clears only the spare edges of a letterboxed window to black (nothing in a window
// of the picture's size): for a frame that covers the picture's rectangle itself.
void clearSpareEdges(const Camera& camera);

}  // namespace CameraGl
