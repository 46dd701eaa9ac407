#pragma once
// The reader of the menus' bracketed script language, shared by every script parser: it walks a
// script's tokens and reads the parameters after each keyword (C_Parser.h describes the
// language). The script is the scanner's own copy; it writes NULs into it to end quoted texts.
#include <cstdint>
#include <string>
#include <vector>

class C_Hash;

class ScriptScanner {
 public:
  static constexpr int kMaxValues = 12;
  // How a name the ID table lacks reads.
  enum class UnknownName {
    minusOne,  // -1 (window scripts, group lists)
    newID,     // a new number from the table (image, font, sound and movie scripts)
    noID,      // -2, the name kept for the caller (string scripts)
  };

  // The script's bytes; the name is for messages. Empty bytes leave nothing to read.
  void Load(std::vector<char> bytes, std::string name);
  void Clear();

  // Moves to the next "[" outside comments ("#" to the line end) and double quotes and takes the
  // token to its "]"; false (nothing left) at the end, and for a token the script does not close.
  bool NextToken();
  const std::string& Token() const { return token_; }
  bool HasToken() const { return !token_.empty(); }

  // The values and the text after the token, up to the next "[" or "#" or the end. Names are
  // looked up in the table (and, for newID, added to it). A last keyword of the script left
  // without values or text lost them: the script is named as cut short at its line.
  void ReadParameters(C_Hash* ids, UnknownName unknown);
  // The values of one line ("#" comments to the line end, names the table lacks -1); the line
  // end taken.
  void ReadLineValues(C_Hash* ids);
  bool AtEnd() const { return position_ >= length_; }

  // The keyword's 12 values (0 where none was given), how many were given (dropped ones
  // counted), its text (null for none) and the first name the table lacked (noID).
  const int32_t* Values() const { return values_; }
  int16_t Count() const { return count_; }
  const char* Text() const { return text_; }
  const std::string& UnknownNameSeen() const { return unknownName_; }
  // After a keyword was applied: every value 0, no text.
  void ClearParameters();

  const std::string& Name() const { return name_; }

  // Whether the bytes end with a line end: "\n", or "\r" in a file whose other lines end with
  // "\r" alone (a file of "\r\n" lines that ends with "\r" lost its last byte).
  static bool EndsWithLineEnd(const char* bytes, size_t size);

  // The leading decimal digits of a word (after an optional "-"); past 32 bits the value
  // saturates, with a log line naming the file.
  static int32_t NumberOf(const char* word, size_t length, const std::string& file);

 private:
  int32_t ValueOfName(const std::string& name, C_Hash* ids, UnknownName unknown);
  void Store(int32_t value);
  int32_t ReadWord(C_Hash* ids, UnknownName unknown);
  size_t LineAt(size_t position) const;
  void TellCutShort(const std::string& what, size_t at);

  std::vector<char> buffer_;  // the script and NULs after it
  std::string name_;
  size_t position_ = 0;
  size_t length_ = 0;
  std::string token_;
  size_t tokenAt_ = 0;  // where the token starts
  int32_t values_[kMaxValues] = {};
  int16_t count_ = 0;
  const char* text_ = nullptr;
  std::string unknownName_;
  bool toldCutShort_ = false;
};
