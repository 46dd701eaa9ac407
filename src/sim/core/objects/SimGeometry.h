#pragma once
// The orientation of sim objects. The rotation matrix of an object is nine floats, row-major;
// its rows are the body x (nose), y (right wing) and z (down) axes in world coordinates (x north,
// y east, z down), so the body components of a world vector d are M·d.
class SimBaseClass;

// The entries of an object's angle table (SimBaseClass::AngleTable), 18 floats of sines and
// cosines: the flight model's wind and stability angles first, then pitch (theta), roll (phi)
// and yaw (psi), which every sim object keeps.
namespace AngleEntry {
enum : int {
  sinAlpha = 0, cosAlpha, sinBeta, cosBeta, tanBeta, sinGamma, cosGamma, sinSigma, cosSigma, sinMu, cosMu,
  sinTheta, cosTheta, sinPhi, cosPhi, sinPsi, cosPsi,
};
}  // namespace AngleEntry

// The matrix of a yaw, pitch and roll (radians).
void BuildRotationMatrix(float yaw, float pitch, float roll, float (*m)[3]);

// Fills the object's matrix from its yaw, pitch and roll, and copies their sines and cosines into
// its angle table (sinTheta .. cosPsi) when it has one.
void CalcTransformMatrix(SimBaseClass* object);
