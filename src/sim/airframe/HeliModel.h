#pragma once
// HeliModel: the helicopter flight model that drives an airframe in model kind 2 (and the sim's
// helicopters). Only its interface is here so far: the model's own steps come with the helicopter
// flight model, and until then it holds still where it was placed.
class SimMoverClass;

class HeliModel {
 public:
  // A type of 5 or more is taken as type 2.
  HeliModel(SimMoverClass* owner, int type);
  void Place(double x, double y, double z);
  void SetControls(float pitch, float roll, float collective, float pedal);
  void Step();

  int type = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  float phi = 0.0f, theta = 0.0f, psi = 0.0f, p = 0.0f, q = 0.0f, r = 0.0f;
  float xdot = 0.0f, ydot = 0.0f, zdot = 0.0f, vcas = 0.0f, alpha = 0.0f, beta = 0.0f;
  float gmma = 0.0f, mu = 0.0f, sigma = 0.0f, vt = 0.0f;

 private:
  SimMoverClass* owner_;
};
