// The server's assets (style sheet, scripts), built into the program from the files of web/.
#pragma once

#include <string_view>
#include <vector>

namespace server {

struct TWebAsset {
  std::string_view Name;  // as the page names it below /static/, such as "style.css"
  std::string_view Type;  // its media type
  std::string_view Bytes;
};

const std::vector<TWebAsset>& WebAssets();

}  // namespace server
