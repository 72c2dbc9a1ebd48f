#pragma once
// The fixed addresses of the social posts (not settings).

namespace device_links {
// The game's application page on Facebook, which shared posts link to.
inline constexpr const char* kFacebookAppPage = "https://apps.facebook.example/zibble-sky/";
// The picture server of shared posts ("/<short game id>/elements/<language>/<name>.png").
inline constexpr const char* kSharePictures = "https://pictures.quenlix.example";
// The game's web site, which shared achievements link to (Facebook's link to the post link).
inline constexpr const char* kWebSite = "https://www.quenlix.example/zibble-sky/";
// The open-graph object page; a query ("type=...&id=...") follows.
inline constexpr const char* kOpenGraphObjects = "https://www.quenlix.example/zibble-sky/release/assets/open_graph.php?";
}  // namespace device_links
