#include "graphics/objects/StateStack.h"

#include <cmath>

StateStackClass TheStateStack;

void StateStackClass::SetProjection(float cotHorizontal, float cotVertical, float screenScaleX, float screenScaleY,
                                    float screenCentreX, float screenCentreY) {
  horizontalA = 1.0f / std::sqrt(1.0f + cotHorizontal * cotHorizontal);
  horizontalB = cotHorizontal * cotHorizontal * horizontalA;
  verticalA = 1.0f / std::sqrt(1.0f + cotVertical * cotVertical);
  verticalB = cotVertical * cotVertical * verticalA;
  scaleX = screenScaleX;
  scaleY = screenScaleY;
  centreX = screenCentreX;
  centreY = screenCentreY;
}

void StateStackClass::SetLight(float ambientLevel, float diffuseLevel, const float direction[3]) {
  ambient = ambientLevel;
  diffuse = diffuseLevel;
  for (int i = 0; i < 3; ++i) worldLight[i] = currentLight[i] = diffuseLevel * direction[i];
}

void StateStackClass::SetCamera(const double position[3], const float camera[3][3], const float facing[3][3],
                                const float upright[3][3]) {
  for (int i = 0; i < 3; ++i) {
    cameraPosition[i] = viewpoint[i] = position[i];
    for (int j = 0; j < 3; ++j) {
      cameraMatrix[i][j] = rotation[i][j] = camera[i][j];
      facingMatrix[i][j] = facing[i][j];
      uprightMatrix[i][j] = upright[i][j];
    }
  }
  for (int i = 0; i < 3; ++i) {
    translation[i] = -(camera[i][0] * position[0] + camera[i][1] * position[1] + camera[i][2] * position[2]);
  }
}
