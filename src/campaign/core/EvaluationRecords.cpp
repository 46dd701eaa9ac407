/*
 * Keeps the registered source in one atomic pointer, so registering and asking may happen on
 * different threads; a null source gives empty records.
 */
#include "campaign/core/EvaluationRecords.h"

#include <atomic>

#include "app/log/NotBuiltYet.h"

namespace {
std::atomic<EvaluationRecordsSource> gSource{nullptr};
}  // namespace

void SetEvaluationRecordsSource(EvaluationRecordsSource source) { gSource.store(source); }

EvaluationRecords MissionEvaluationRecords() {
  if (EvaluationRecordsSource source = gSource.load()) return source();
  NotBuiltYet("MissionEvaluationClass records");
  return {};
}
