// Small vector and angle helpers shared by the simulation and the camera.
#pragma once

double distanceSquared(double ax, double ay, double bx, double by);
// Scales (x, y, z) to unit length. A zero vector stays zero rather than turning into NaN.
void normalize3(float& x, float& y, float& z);
double radiansToDegrees(float a);
double degreesToRadians(float a);
