// An example calix.cfg in the data folder, where scripts/run starts the program. Every line is a
// comment, so the program runs on its built-in defaults until the user uncomments one.
#include "SampleConfig.h"

#include <string>

#include "Installation.h"
#include "app/ConfigFiles.h"

namespace {

// The line that sets a variable to its built-in default, commented out.
std::string CommentedSetLine(const char* name) { return "// " + FormatConfigSetLine(name) + "\n"; }

}  // namespace

void WriteSampleConfig(const Installation& data) {
  std::string text;
  text += "// calix.cfg: read at start-up from the program's folder, else from the current folder.\n";
  text += "// \"log\" lines set up the log; \"set\" lines change configuration variables.\n";
  text += "// Start the program with -checkcfg to see in checked_calix.txt what this file changes.\n";
  text += "//\n";
  text += "// log level warn\n";
  text += "// log general debug\n";
  text += "// log options timestamp\n";
  text += "//\n";
  text += CommentedSetLine("g_sServerName");
  text += CommentedSetLine("g_fMinCloudWeather");
  text += CommentedSetLine("g_fMouseLookSensX");
  text += CommentedSetLine("g_nMaxHC");
  text += CommentedSetLine("g_nUploadRate");
  text += CommentedSetLine("g_bLogEvents");
  text += CommentedSetLine("g_bUse3dSound");
  data.WritePlayerText("calix.cfg", text);
}
