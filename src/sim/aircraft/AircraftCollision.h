#pragma once
// The arithmetic of the player's collisions (AircraftCollision.cpp).
class SimBaseClass;

// The z (feet, down) of a ship's deck under the point, read from the ship's model by a ray cast
// straight down through it; 0 when the model has no deck there or the ship no model.
float ShipDeckHeight(const SimBaseClass* ship, float x, float y);
// The damage a collision does to one object: min(1000, (M 0.0001 + M d 2e-6) d) for the other
// object's mass M (pounds) and the relative speed d (ft/s); 0 for a mass that is not finite or
// not positive.
float CollisionStrength(float mass, float relativeSpeed);
