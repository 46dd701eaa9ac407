// Finding names: bare names through the search order, paths through the global table, and
// "*suffix" names through the folders whose paths end in the suffix.
#include "app/log/LogFile.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"

namespace respath = platform::respath;

namespace {

// "*suffix\file": the first folder of the search order whose path ends in the suffix and holds the file.
void FindBySuffix(std::string_view text, ResLookup& lookup) {
  lookup.form = ResLookup::Form::suffix;
  const respath::Split split = respath::SplitName(text.substr(1));
  const std::string_view suffix = std::string_view(split.folder).substr(0, split.folder.empty() ? 0 : split.folder.size() - 1);
  lookup.file = split.file;
  const uint32_t hash = ResHashTable::HashSum(split.file);
  for (ResHashTable* table : Res().searchList) {
    const std::string_view folder = table->DirectoryName();
    if (folder.size() < suffix.size() + 1) continue;
    if (!ResHashTable::SameName(folder.substr(folder.size() - 1 - suffix.size(), suffix.size()), suffix)) continue;
    if ((lookup.entry = table->Find(split.file, hash)) != nullptr) {
      lookup.table = table;
      return;
    }
  }
}

// A path: only the table of its folder is asked.
void FindByPath(const std::string& text, ResLookup& lookup) {
  lookup.form = ResLookup::Form::path;
  const std::optional<std::string> normalised = respath::Normalise(text, ResBase());
  if (!normalised) {
    ResReportError(ResErr::cannotInterpretPath, text, __LINE__);
    lookup.interpretable = false;
    return;
  }
  respath::Split split = respath::SplitName(*normalised);
  lookup.normalised = *normalised;
  lookup.folder = std::move(split.folder);
  lookup.file = std::move(split.file);
  lookup.table = ResFolderTable(lookup.folder);
  if (lookup.table != nullptr && !lookup.file.empty()) lookup.entry = lookup.table->Find(lookup.file);
}

// A bare name: the first folder of the search order that holds it.
void FindBare(const std::string& text, ResLookup& lookup) {
  lookup.file = text;
  const uint32_t hash = ResHashTable::HashSum(text);
  for (ResHashTable* table : Res().searchList) {
    if ((lookup.entry = table->Find(text, hash)) != nullptr) {
      lookup.table = table;
      return;
    }
  }
}

}  // namespace

ResLookup ResFindEntry(std::string_view name, ResNameSource source) {
  ResLookup lookup;
  const std::string text = respath::Backslashed(name);
  if (source == ResNameSource::data && respath::ClimbsOut(text)) {
    LogPrint(LogCat::general, LogLevel::warn,
             "Resource manager: \"%s\" from data is refused: it names a place outside the data folder\n", text.c_str());
    ResReportError(ResErr::cannotInterpretPath, text, __LINE__);
    lookup.interpretable = false;
  } else if (!text.empty() && text[0] == '*') {
    FindBySuffix(text, lookup);
  } else if (text.find('\\') != std::string::npos || (!text.empty() && text[0] == '.')) {
    FindByPath(text, lookup);
  } else {
    FindBare(text, lookup);
  }
  return lookup;
}
