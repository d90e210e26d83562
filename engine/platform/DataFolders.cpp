/*
 * Locates the program through Linux's /proc and chooses between installed and build-tree data; an
 * unknown program folder leads to the build-tree choice.
 */
#include "engine/platform/DataFolders.h"

#include <system_error>

namespace Engine {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

DataFolders FindDataFolders(const std::filesystem::path& executableFolder, const std::string& installedData,
                            DataFolders built) {
  if (executableFolder.empty() || installedData.empty()) return built;
  // Resolves ".." by text alone: /opt/bin with ../share/app gives /opt/share/app.
  const std::filesystem::path data = (executableFolder / installedData).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_regular_file(data / "content" / "scenes" / "build.json", error)) return built;
  // Only build.json was checked; the assets folder is assumed beside content.
  return DataFolders{.content = (data / "content").string(), .assets = (data / "assets").string(), .installed = true};
}

}  // namespace Engine
