// What a request can name: departments only by the base names of the folder's files, addresses
// to listen on only as numbers; and every text of a page escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/html.h"
#include "server/listen_address.h"
#include "server/served_folder.h"
#include "support/test_host.h"

namespace {

// Runs tables of inputs through the lookups in a served folder, the listen address parser and the
// HTML escaping, and compares each result exactly. In the first two tables an empty expected value
// means refusal, and the loop branches on it before it touches the result. The folder test needs
// real files, a directory and a symbolic link in scratch directories; the other two call plain
// functions and share nothing.
TEST(ServedFolder, DepartmentsAreFoundByBaseNameAmongTheFolderFilesOnly) {
  testing_support::ScratchDir outside;
  outside.Write("GEHEIM.ABT", "x");
  testing_support::ScratchDir dir;
  dir.Write("VERKAUF.ABT", "x");
  dir.Write("lager.abt", "x");
  dir.Write("NOTIZ.TXT", "x");
  dir.Write("VERKAUF.027", "x");
  ASSERT_EQ(::mkdir(dir.File("ORDNER.ABT").c_str(), 0700), 0);
  // The link's target lies outside the folder, yet LINK is expected below: a link to a file counts
  // as an entry, a directory with the same ending does not.
  ASSERT_EQ(::symlink((outside.Path() + "GEHEIM.ABT").c_str(), dir.File("LINK.ABT").c_str()), 0);
  const server::TServedFolder folder(dir.Path());
  // The order counts: capitals sort before small letters, so "lager" comes last.
  EXPECT_EQ(folder.DepartmentNames(), (std::vector<std::string>{"LINK", "VERKAUF", "lager"}));
  struct Case {
    std::string name;
    std::string file;  // empty: names nothing
  } cases[] = {
      {"VERKAUF", "VERKAUF.ABT"},
      {"verkauf", "VERKAUF.ABT"},
      {"LAGER", "lager.abt"},
      {"VERKAUF.ABT", ""},
      {"NOTIZ", ""},
      {"ORDNER", ""},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"../VERKAUF", ""},
      {"./VERKAUF", ""},
      {"%2e%2e%2fVERKAUF", ""},
      {dir.Path() + "VERKAUF", ""},
      {"..\\VERKAUF", ""},
      {std::string("VERKAUF\0", 8), ""},
      {"GEHEIM", ""},
      {"../GEHEIM", ""},
  };
  // The NUL case passes its length of 8, because a string built from the bare literal would end at
  // the NUL and become the valid name VERKAUF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> file = folder.DepartmentFile(c.name);
    if (c.file.empty()) {
      EXPECT_FALSE(file) << *file;
    } else {
      ASSERT_TRUE(file);
      // The answer carries the file's own spelling, so "LAGER" gives the path ending in lager.abt.
      EXPECT_EQ(*file, dir.File(c.file));
    }
  }
  EXPECT_EQ(server::RequestsFileName(dir.File("VERKAUF.ABT")), dir.File("VERKAUF.ANT"));
  dir.Write("lager.ant", "");
  EXPECT_EQ(server::RequestsFileName(dir.File("lager.abt")), dir.File("lager.ant"));
  EXPECT_EQ(server::DepartmentBaseName(dir.File("lager.abt")), "lager");
}

TEST(ListenAddress, OnlyNumericAddressesAndTheLoopbackOnesAsSuch) {
  struct Case {
    std::string text;
    std::string host;  // empty: refused
    int port;
    bool loopback;
  } cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080, true},
      {"127.1.2.3:1", "127.1.2.3", 1, true},
      {"0.0.0.0:443", "0.0.0.0", 443, false},
      {"192.168.1.5:8080", "192.168.1.5", 8080, false},
      {"[::1]:8080", "::1", 8080, true},
      {"[::]:8080", "::", 8080, false},
      {"[::ffff:127.0.0.1]:80", "::ffff:127.0.0.1", 80, true},
      {"127.0.0.1:0", "127.0.0.1", 0, true},
      {"localhost:8080", "", 0, false},
      {"127.0.0.1", "", 0, false},
      {"127.0.0.1:", "", 0, false},
      {"127.0.0.1:65536", "", 0, false},
      {"127.0.0.1:80a", "", 0, false},
      {"::1:8080", "", 0, false},
      {"1.2.3:80", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<server::TListenAddress> a = server::ParseListenAddress(c.text);
    if (c.host.empty()) {
      EXPECT_FALSE(a);
      continue;
    }
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Host, c.host);
    EXPECT_EQ(a->Port, c.port);
    EXPECT_EQ(server::IsLoopbackAddress(a->Host), c.loopback);
    // Writing the address out again must restore the brackets that parsing took off: "[::1]:8080"
    // has the host "::1" and comes back as "[::1]:8080".
    EXPECT_EQ(server::ListenAddressText(*a), c.text);
  }
}

TEST(Html, EveryTextIsEscapedAndBrokenBytesCannotOpenMarkup) {
  struct Case {
    std::string text;
    std::string html;
  } cases[] = {
      {"Berger", "Berger"},
      {"<b>Berger</b>", "&lt;b&gt;Berger&lt;/b&gt;"},
      {"a & b", "a &amp; b"},
      {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
      {"O'Neil", "O&#39;Neil"},
      {"Jürgen Öz – €", "Jürgen Öz – €"},
      {"zwei\nZeilen\tTab", "zwei\nZeilen\tTab"},
      {std::string("nul\0x", 5), "nul\xEF\xBF\xBDx"},
      {"\x1B[31m", "\xEF\xBF\xBD[31m"},
      {"\xC3<b>", "\xEF\xBF\xBD&lt;b&gt;"},           // a cut sequence does not swallow "<"
      {"\xE2\x80<", "\xEF\xBF\xBD\xEF\xBF\xBD&lt;"},  // nor a cut three-byte one
      {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},       // an overlong "<"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xFC", "\xEF\xBF\xBD"},                                  // Windows-1252, not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each byte that is not part of valid UTF-8 turns into one U+FFFD (EF BF BD), so the two bytes
    // C0 BC give two of them.
    EXPECT_EQ(server::HtmlEscape(c.text), c.html);
  }
  // A blank becomes %20 rather than a plus sign, and ü is encoded as its two UTF-8 bytes.
  EXPECT_EQ(server::UrlEncode("a b/ü&"), "a%20b%2F%C3%BC%26");
}

}  // namespace
