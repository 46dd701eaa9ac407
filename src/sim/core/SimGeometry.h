#pragma once
// The orientation of sim objects. The rotation matrix of an object is nine floats, row-major;
// its rows are the body x (nose), y (right wing) and z (down) axes in world coordinates (x north,
// y east, z down), so the body components of a world vector d are M·d.
class SimBaseClass;

// Fills the object's matrix from its yaw, pitch and roll, and copies their sines and cosines
// (sin yaw, cos yaw, sin pitch, cos pitch, sin roll, cos roll) to the first six floats of its
// angle table when it has one.
void CalcTransformMatrix(SimBaseClass* object);
