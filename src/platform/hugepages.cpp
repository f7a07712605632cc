#include "platform/hugepages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kSetting[] = "glibc.malloc.hugetlb";
// Set for the restarted process: the user's own value of kTunables, or kNone.
constexpr char kSaved[] = "QUILLON_SAVED_TUNABLES";
constexpr char kNone[] = "-";

bool hugePagesOnRequestOnly()
{
    FILE *f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    return read && std::strstr(line, "[madvise]") != nullptr;
}

void restoreTunables(const char *saved)
{
    if (std::strcmp(saved, kNone) == 0)
        unsetenv(kTunables);
    else
        setenv(kTunables, saved, 1);
}
} // namespace

void restartWithHugePages(char **argv)
{
    if (const char *saved = std::getenv(kSaved)) {
        // The restarted process: glibc has read the setting; children get the user's value.
        const std::string keep = saved;
        unsetenv(kSaved);
        restoreTunables(keep.c_str());
        return;
    }
    const char *own = std::getenv(kTunables);
    if ((own && std::strstr(own, kSetting)) || !hugePagesOnRequestOnly() || !argv || !argv[0])
        return;
    std::string value = own && *own ? std::string(own) + ':' : std::string();
    value += kSetting;
    value += "=1";
    const std::string saved = own ? own : kNone;
    setenv(kSaved, saved.c_str(), 1);
    setenv(kTunables, value.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not restarted: go on as we are.
    unsetenv(kSaved);
    restoreTunables(saved.c_str());
}
