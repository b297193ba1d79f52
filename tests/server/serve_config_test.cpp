// The settings file of zep serve: its keys read, every line of another form refused by its
// number.
#include "server/serve_config.h"

#include <gtest/gtest.h>

namespace {

// Feeds settings texts straight to the parser, without a file, and checks the values it fills in
// or the exact German message it gives. The first test hands one config object to several calls,
// so it also shows that a parse starts afresh. The second takes a new object for each refused
// text.
TEST(ServeConfig, KeysAreReadAndBlanksCommentsAndTheSectionSayNothing) {
  server::TServeConfig config;
  std::string error;
  // The text mixes CRLF and LF, has blanks around some equals signs and ends without a newline;
  // the blank inside the folder's value has to survive.
  ASSERT_TRUE(
      server::ParseServeConfig("# zep serve\r\n[serve]\n\n  folder = /srv/zep urlaub \n"
                               "listen=0.0.0.0:8443\n; ein Kommentar\ncert = a.pem\n"
                               "key = a.key\ninsecure-listen = nein",
                               config, error))
      << error;
  EXPECT_EQ(config.Folder, "/srv/zep urlaub");
  EXPECT_EQ(config.Listen, "0.0.0.0:8443");
  EXPECT_EQ(config.Cert, "a.pem");
  EXPECT_EQ(config.Key, "a.key");
  EXPECT_EQ(config.InsecureListen, false);
  ASSERT_TRUE(server::ParseServeConfig("", config, error));
  // The folder read by the first call must be gone, although the empty text does not mention it.
  EXPECT_FALSE(config.Folder);
  EXPECT_FALSE(config.InsecureListen);
  for (const char* yes : {"ja", "yes", "true", "1"}) {
    ASSERT_TRUE(server::ParseServeConfig(std::string("insecure-listen = ") + yes, config, error));
    EXPECT_EQ(config.InsecureListen, true) << yes;
  }
}

TEST(ServeConfig, LinesOfAnotherFormAreRefusedByTheirNumber) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"no value", "folder = /srv\nlisten =\n", "Zeile 2: listen hat keinen Wert"},
      {"twice", "folder = /a\nfolder = /b\n", "Zeile 2: folder steht schon weiter oben"},
      {"unknown", "# x\nport = 8080\n",
       "Zeile 2: unbekannter Schlüssel \"port\" (bekannt sind folder, listen, cert, key, "
       "insecure-listen)"},
      {"no equals sign", "folder /srv\n", "Zeile 1: erwartet wird SCHLÜSSEL = WERT"},
      {"yes or no", "insecure-listen = vielleicht\n", "Zeile 1: insecure-listen ist ja oder nein"},
      {"flag twice", "insecure-listen = ja\ninsecure-listen = ja\n",
       "Zeile 2: insecure-listen steht schon weiter oben"},
      {"no UTF-8", "folder = /srv/\xff\n", "die Datei ist kein UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server::TServeConfig config;
    std::string error;
    EXPECT_FALSE(server::ParseServeConfig(c.text, config, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
