// The API's description that ships, web/openapi.yaml, against the routes the server answers:
// every route is described with its method, nothing is described that the server does not
// answer, and the server gives the file as it is.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "server/web_app.h"
#include "server/web_server.h"
#include "support/test_host.h"

namespace {

std::string DescriptionFile() {
  std::ifstream in(std::string(ZEP_SOURCE_DIR) + "/web/openapi.yaml", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// "GET /api/v1/me" for each operation under paths: a path at two blanks' indent, its methods
// at four.
std::set<std::string> DescribedOperations(const std::string& yaml) {
  std::set<std::string> operations;
  std::istringstream lines(yaml);
  std::string line, path;
  bool inPaths = false;
  const std::regex pathLine("^  (/[^ :]*):$");
  const std::regex methodLine("^    (get|post|put|patch|delete|head|options):$");
  std::smatch m;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != ' ') inPaths = line == "paths:";
    if (!inPaths) continue;
    if (std::regex_match(line, m, pathLine)) {
      path = m[1];
    } else if (std::regex_match(line, m, methodLine)) {
      std::string method = m[1];
      for (char& c : method) c = static_cast<char>(c - 'a' + 'A');
      operations.insert(method + " " + path);
    }
  }
  return operations;
}

TEST(OpenApi, EveryRouteIsDescribedAndNothingElse) {
  const std::set<std::string> described = DescribedOperations(DescriptionFile());
  ASSERT_FALSE(described.empty());
  std::set<std::string> routes;
  for (const server::TWebApp::TRoute& route : server::TWebApp::Routes()) {
    SCOPED_TRACE(route.Pattern);
    const std::string operation = std::string(route.Method) + " " + route.Documented;
    EXPECT_TRUE(described.count(operation)) << operation << " fehlt in web/openapi.yaml";
    routes.insert(operation);
    // The described path, its parameters filled in, is one the route's pattern answers.
    const std::string example =
        std::regex_replace(std::regex_replace(route.Documented, std::regex("\\{id\\}"), "17"),
                           std::regex("\\{name\\}"), "style.css");
    EXPECT_TRUE(std::regex_match(example, std::regex(route.Pattern))) << example;
  }
  for (const std::string& operation : described)
    EXPECT_TRUE(routes.count(operation)) << operation << " beschrieben, aber keine Route";
}

TEST(OpenApi, TheServerGivesTheDescriptionAsItShips) {
  testing_support::ScratchDir program;
  testing_support::ScratchDir folder;
  server::TServeOptions options;
  options.Folder = folder.Path();
  options.ProgramDirectory = program.Path();
  options.Address = {"127.0.0.1", 0};
  server::TWebServer web(options);
  std::string error;
  ASSERT_TRUE(web.Bind(error)) << error;
  std::thread serving([&] { web.Serve(); });
  httplib::Client client("127.0.0.1", web.Port());
  const auto r = client.Get("/api/v1/openapi.yaml");
  web.Stop();
  serving.join();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/yaml; charset=utf-8");
  EXPECT_EQ(r->body, DescriptionFile());
}

}  // namespace
