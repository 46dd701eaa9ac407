/*
 * Composes the force-feedback settings as ini text: a header with the number of effects, then one
 * section for each. Section turns a list of keys and numbers into the lines of one effect, and
 * SampleFeedbackIni joins them for WriteSampleFeedback to write out.
 */
#include "SampleFeedback.h"

#include <initializer_list>
#include <utility>

#include "Installation.h"

namespace {

using Keys = std::initializer_list<std::pair<const char*, int>>;

std::string Section(int n, Keys keys) {
  std::string text = "[Effect" + std::to_string(n) + "]\n";
  // Keys keep the order of the list, one key=value line each.
  for (const auto& [key, value] : keys) text += std::string(key) + "=" + std::to_string(value) + "\n";
  return text + "\n";
}

}  // namespace

std::string SampleFeedbackIni() {
  // numEffects has to match the sections below, numbered from 0 without a gap; a sixth effect
  // would be Section(5) and a count of 6.
  std::string text = "[EffectData]\nnumEffects=5\n\n";
  // Durations in microseconds; -1 plays until stopped.
  text += Section(0, {{"effectType", 1}, {"constantForceMagnitude", 10000}, {"duration", 150000}, {"gain", 10000},
                      {"triggerButton", -1}, {"numAxes", 2}, {"axes0", 0}, {"axes1", 1}, {"hasDirection", 1},
                      {"direction0", 0}, {"direction1", 0}, {"envelopeAttackLevel", 10000}, {"envelopeAttackTime", 0},
                      {"envelopeFadeLevel", 0}, {"envelopeFadeTime", 100000}});
  // One axis only, so there is a single axes and a single direction entry; numAxes and the
  // numbered keys have to change together.
  text += Section(1, {{"effectType", 1}, {"constantForceMagnitude", 5000}, {"duration", 250000}, {"gain", 10000},
                      {"triggerButton", -1}, {"numAxes", 1}, {"axes0", 1}, {"direction0", 1}});
  // A condition effect: it has coefficients, saturations and a deadband in place of a magnitude
  // and a direction.
  text += Section(2, {{"effectType", 4}, {"duration", -1}, {"gain", 10000}, {"triggerButton", -1}, {"numAxes", 2},
                      {"axes0", 0}, {"axes1", 1}, {"conditionPositiveCoefficient", 10000},
                      {"conditionNegativeCoefficient", 10000}, {"conditionPositiveSaturation", 10000},
                      {"conditionNegativeSaturation", 10000}, {"conditionDeadband", 100}});
  // Direction (1, 0) here and (0, 1) in effect 4 put the two rumbles on different axes.
  text += Section(3, {{"effectType", 3}, {"periodicType", 0}, {"periodicForceMagnitude", 2000},
                      {"periodicForcePeriod", 80000}, {"duration", -1}, {"gain", 10000}, {"triggerButton", -1},
                      {"numAxes", 2}, {"axes0", 0}, {"axes1", 1}, {"direction0", 1}, {"direction1", 0}});
  text += Section(4, {{"effectType", 3}, {"periodicType", 2}, {"periodicForceMagnitude", 2000},
                      {"periodicForcePeriod", 100000}, {"duration", -1}, {"gain", 10000}, {"triggerButton", -1},
                      {"numAxes", 2}, {"axes0", 0}, {"axes1", 1}, {"direction0", 0}, {"direction1", 1}});
  return text;
}

void WriteSampleFeedback(const Installation& data) { data.WriteText("config\\feedback.ini", SampleFeedbackIni()); }
