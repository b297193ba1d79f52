// The settings file: reading and writing with the semantics of the Windows profile functions.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/files.h"
#include "platform/text.h"
#include "support/skip.h"
#include "support/test_host.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

const char kSettings[] =
    "; Einstellungen\r\n"
    "Vorspann=9\r\n"
    "[Desktop]\r\n"
    "  Speichern = 1  \r\n"
    "Zahl=12abc\r\n"
    "Negativ=-5\r\n"
    "Plus=+7\r\n"
    "Text=abc\r\n"
    "Leer=\r\n"
    ";Kommentar=3\r\n"
    "ohne Gleichheitszeichen\r\n"
    "Doppelt=1\r\n"
    "Doppelt=2\r\n"
    "Gro\xDF=\xC4nderung\r\n"
    "\r\n"
    "[desktop]\r\n"
    "Nur2=4\r\n"
    "[ Schrift ]\r\n"
    "Name= Courier New \r\n"
    "Riesig=99999999999\r\n"
    "Zeilenende=8\r\r\n"
    "[Offen\r\n"
    "Nach=6\r\n"
    "\x1A";

TEST(Profile, Reading) {
  ScratchDir dir;
  const std::string file = dir.Write("ZEPW.INI", kSettings);
  const struct {
    const char* section;
    const char* key;
    int number;          // read with default -1
    const char* string;  // read with default "def"
  } cases[] = {
      {"Desktop", "Speichern", 1, "1"},
      {"DESKTOP", "speichern", 1, "1"},  // sections and keys without regard to case
      {"Desktop", "Zahl", 12, "12abc"},  // leading digits count
      {"Desktop", "Negativ", -5, "-5"},
      {"Desktop", "Plus", 7, "+7"},
      {"Desktop", "Text", -1, "abc"},  // no number: the default
      {"Desktop", "Leer", -1, ""},     // empty: the default number, but an empty text
      {"Desktop", "Fehlt", -1, "def"},
      {"Desktop", ";Kommentar", -1, "def"},  // a comment is no entry
      {"Desktop", "ohne Gleichheitszeichen", -1, "def"},
      {"Desktop", "Doppelt", 1, "1"},  // the first entry of a key counts
      {"Desktop", "Nur2", -1, "def"},  // and the first section of a name
      {"Desktop", "gro\xDF", -1, "\xC4nderung"},
      {"Desktop", "Vorspann", -1, "def"},  // lines before any section belong to none
      {"Schrift", "Name", -1, "Courier New"},
      {"Schrift", "Riesig", 2147483647, "99999999999"},
      {"Schrift", "Zeilenende", 8, "8"},  // a stray carriage return is a blank
      // A bracket that is not closed opens no section: the entry after it stays in Schrift.
      {"Schrift", "Nach", 6, "6"},
      {"Offen", "Nach", -1, "def"},
      {"Fehlt", "Speichern", -1, "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(GetProfileInt(file, c.section, c.key, -1), c.number);
    EXPECT_EQ(GetProfileString(file, c.section, c.key, "def"), c.string);
  }
}

TEST(Profile, AMissingFileReadsAsEmptyAndTheFileNameIgnoresCase) {
  ScratchDir dir;
  EXPECT_EQ(GetProfileInt(dir.File("ZEPW.INI"), "Desktop", "Speichern", 42), 42);
  EXPECT_EQ(GetProfileString(dir.File("ZEPW.INI"), "Desktop", "Speichern", "x"), "x");
  dir.Write("zepw.ini", "[Desktop]\nSpeichern=0\n");
  EXPECT_EQ(GetProfileInt(dir.File("ZEPW.INI"), "Desktop", "Speichern", 42), 0);
  EXPECT_TRUE(WriteProfileInt(dir.File("ZEPW.INI"), "Desktop", "Speichern", 1));
  EXPECT_EQ(dir.Read("zepw.ini"), "[Desktop]\nSpeichern=1\n");
  EXPECT_FALSE(FileExists(dir.File("ZEPW.INI")));
}

TEST(Profile, AUtf8FileIsReadAsUtf8) {
  ScratchDir dir;
  const std::string utf8 = dir.Write("utf8.ini", "[Namen]\nChef=M\xC3\xBCller\n");
  const std::string ansi = dir.Write("ansi.ini", "[Namen]\nChef=M\xFCller\n");
  const std::string ascii = dir.Write("ascii.ini", "[Namen]\nChef=Mueller\n");
  EXPECT_EQ(GetProfileString(utf8, "namen", "chef", ""), "M\xFCller");
  EXPECT_EQ(GetProfileString(ansi, "namen", "chef", ""), "M\xFCller");
  EXPECT_EQ(GetProfileString(ascii, "namen", "chef", ""), "Mueller");
  const std::string marked = dir.Write("bom.ini", "\xEF\xBB\xBF[Namen]\nChef=M\xC3\xBCller\n");
  EXPECT_EQ(GetProfileString(marked, "namen", "chef", ""), "M\xFCller");
  // Written back, a UTF-8 file stays UTF-8: the other lines keep their bytes and the new
  // one is in the file's own character set.
  EXPECT_TRUE(WriteProfileString(utf8, "Namen", "Vertreter", "J\xE4ger"));
  EXPECT_EQ(dir.Read("utf8.ini"), "[Namen]\nChef=M\xC3\xBCller\nVertreter=J\xC3\xA4ger\n");
  EXPECT_TRUE(WriteProfileString(ansi, "Namen", "Vertreter", "J\xE4ger"));
  EXPECT_EQ(dir.Read("ansi.ini"), "[Namen]\nChef=M\xFCller\nVertreter=J\xE4ger\n");
}

// Writing one key never changes another: "Maß–Band" in Windows-1252 (DF 96) happens to be
// well-formed UTF-8, so a file rewritten in Windows-1252 read back as "Ma?Band".
TEST(Profile, WritingOneKeyNeverChangesTheBytesOrValueOfAnother) {
  ScratchDir dir;
  const std::string band = Utf8ToAnsi("Maß–Band");
  const std::string utf8Line =
      "Name=Ma\xC3\x9F\xE2\x80\x93"
      "Band\r\n";
  const std::string file = dir.Write("ZEPW.INI", "[Schrift]\r\n" + utf8Line + "[Desktop]\r\n");
  ASSERT_EQ(GetProfileString(file, "Schrift", "Name", ""), band);
  ASSERT_TRUE(WriteProfileInt(file, "Desktop", "Speichern", 1));
  EXPECT_EQ(dir.Read("ZEPW.INI"), "[Schrift]\r\n" + utf8Line + "[Desktop]\r\nSpeichern=1\r\n");
  EXPECT_EQ(GetProfileString(file, "Schrift", "Name", ""), band);

  // The same value written into a file of plain ASCII reads back as written, too.
  const std::string plain = dir.Write("PLAIN.INI", "[Desktop]\r\nSpeichern=0\r\n");
  ASSERT_TRUE(WriteProfileString(plain, "Schrift", "Name", band));
  EXPECT_EQ(GetProfileString(plain, "Schrift", "Name", ""), band);
  EXPECT_EQ(GetProfileString(plain, "Desktop", "Speichern", ""), "0");
}

// The file is parsed once and kept until it changes on disk, by any hand.
TEST(Profile, TheFileIsReadOnceAndAgainWhenItChanges) {
  ScratchDir dir;
  const std::string file = dir.Write("ZEPW.INI", "[A]\nx=1\n");
  ASSERT_EQ(GetProfileString(file, "A", "x", ""), "1");
  SetFileFault(0, 0);  // counts the file operations from here on
  for (int i = 0; i < 100; ++i) EXPECT_EQ(GetProfileInt(file, "A", "x", 0), 1);
  EXPECT_EQ(FileOperationCount(), 0) << "the file was opened again";
  // Another program replaces the file: the next read sees it.
  dir.Write("ZEPW.INI", "[A]\nx=2\n");
  EXPECT_EQ(GetProfileInt(file, "A", "x", 0), 2);
  // Written here, the value is there at once.
  ASSERT_TRUE(WriteProfileInt(file, "A", "x", 3));
  EXPECT_EQ(GetProfileInt(file, "A", "x", 0), 3);
  EXPECT_EQ(dir.Read("ZEPW.INI"), "[A]\nx=3\n");
}

// A settings file larger than any real one is neither read nor rewritten.
TEST(Profile, AFileBeyondItsLimitIsNeitherReadNorRewritten) {
  ScratchDir dir;
  std::string huge = "[A]\nx=1\n";
  huge.resize((16u << 20) + 1, ';');
  const std::string file = dir.Write("ZEPW.INI", huge);
  EXPECT_EQ(GetProfileInt(file, "A", "x", 7), 7);
  EXPECT_FALSE(WriteProfileInt(file, "A", "y", 1));
  EXPECT_EQ(dir.Read("ZEPW.INI").size(), huge.size());
}

TEST(Profile, WritingKeepsEveryOtherLine) {
  const struct {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"a new file", "", "Desktop", "Speichern", "1", "[Desktop]\r\nSpeichern=1\r\n"},
      {"a value replaced, comments, blanks and order kept",
       "; Kopf\n\n[Desktop]\n; zur Zeile\nSpeichern = 0 \nAnders=5\n\n[Schrift]\nName=Arial\n",
       "desktop", "SPEICHERN", "1",
       "; Kopf\n\n[Desktop]\n; zur Zeile\nSpeichern=1\nAnders=5\n\n[Schrift]\nName=Arial\n"},
      {"a new key after the section's last entry, before the blank line",
       "[Desktop]\r\nSpeichern=0\r\n\r\n[Schrift]\r\nName=Arial\r\n", "Desktop", "Neu", "7",
       "[Desktop]\r\nSpeichern=0\r\nNeu=7\r\n\r\n[Schrift]\r\nName=Arial\r\n"},
      {"a new key in an empty last section", "[A]\r\nx=1\r\n[B]\r\n", "b", "y", "2",
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      {"a new section at the end, after a blank line", "[A]\nx=1\n", "B", "y", "2",
       "[A]\nx=1\n\n[B]\ny=2\n"},
      {"a last line without its line ending", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"a new section after a last line without ending", "[A]\nx=1", "B", "y", "2",
       "[A]\nx=1\n\n[B]\ny=2\n"},
      {"the first of two sections of one name", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "3",
       "[A]\nx=3\n[a]\nx=2\n"},
      {"a line break in the value does not make a new entry", "[A]\nx=1\n", "A", "x",
       "2\n[Other]\ny=3", "[A]\nx=2\n"},
      {"an unchanged value", "[A]\nx=1\n", "A", "x", "1", "[A]\nx=1\n"},
      {"a Windows-1252 value", "[A]\n", "A", "Name", "M\xFCller", "[A]\nName=M\xFCller\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.before.empty()) dir.Write("ZEPW.INI", c.before);
    EXPECT_TRUE(WriteProfileString(dir.File("ZEPW.INI"), c.section, c.key, c.value));
    EXPECT_EQ(dir.Read("ZEPW.INI"), c.after);
  }
}

TEST(Profile, WriteIntAndReadBack) {
  ScratchDir dir;
  const std::string file = dir.File("ZEPW.INI");
  EXPECT_TRUE(WriteProfileInt(file, "Desktop", "Speichern", -123));
  EXPECT_TRUE(WriteProfileInt(file, "Schrift", "Hoehe", 12));
  EXPECT_EQ(GetProfileInt(file, "desktop", "speichern", 0), -123);
  EXPECT_EQ(GetProfileInt(file, "SCHRIFT", "HOEHE", 0), 12);
}

// A file that is there but cannot be read (here a socket, which open() refuses) is not
// replaced by a file holding only the one new entry.
TEST(Profile, AFileThatCannotBeReadIsNotRewritten) {
  ScratchDir dir;
  const std::string file = dir.File("ZEPW.INI");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (file.size() >= sizeof address.sun_path)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "scratch path too long";
  std::strcpy(address.sun_path, file.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_FALSE(WriteProfileString(file, "A", "x", "1"));
  struct stat st;
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(GetProfileInt(file, "A", "x", 9), 9);
  ::close(fd);
}

TEST(Profile, AFileThatCannotBeWrittenReportsFailure) {
  ScratchDir dir;
  EXPECT_FALSE(WriteProfileString(dir.File("fehlt/ZEPW.INI"), "A", "x", "1"));
  const std::string file = dir.Write("ZEPW.INI", "[A]\nx=1\n");
  SetAtomicWriteFailAfter(3);
  EXPECT_FALSE(WriteProfileString(file, "A", "x", "2"));
  SetAtomicWriteFailAfter(-1);
  EXPECT_EQ(dir.Read("ZEPW.INI"), "[A]\nx=1\n");
}

}  // namespace
}  // namespace platform
