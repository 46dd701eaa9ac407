#pragma once
// config\feedback.ini: the force-feedback effects of a stick that offers them. 0 a directional
// jolt (a constant force that fades, turned at play time), 1 a short constant push, 2 the
// centring spring, 3 and 4 the runway rumble (a sine and a triangle whose period follows the
// ground speed).
#include <string>

class Installation;

std::string SampleFeedbackIni();
void WriteSampleFeedback(const Installation& data);
