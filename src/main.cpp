#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

// The program proper is a library that this small start program loads. The start program also
// holds the malloc that marks big blocks for huge pages (platform/hugeblocks.h): only an
// executable can put one in front of the C library's.
namespace {
// The library beside the executable (build tree) or where it is installed.
std::string programLibrary()
{
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    std::string dir(exe, size_t(n));
    dir.erase(dir.rfind('/') + 1);
    for (const char *relative : {"libquillon.so", QUILLON_INSTALLED_LIBRARY}) {
        const std::string path = dir + relative;
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}
} // namespace

int main(int argc, char *argv[])
{
    const std::string library = programLibrary();
    if (library.empty()) {
        std::fprintf(stderr, "Quillon: Die Programmbibliothek libquillon.so wurde nicht gefunden.\n");
        return 127;
    }
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    using Entry = int (*)(int, char **);
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "quillonMain")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "Quillon: Die Programmbibliothek %s lässt sich nicht laden: %s\n", library.c_str(),
                     dlerror());
        return 127;
    }
    return entry(argc, argv);
}
