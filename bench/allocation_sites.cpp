// Prints the call stacks recorded by the allocation counter (allocation_counter.cpp), kept apart from the
// replaced operator new so that the containers used here do not see it inlined.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.hpp"

namespace bench {
namespace {

// One line of addr2line's answer, "function at file:line", with template arguments and parameter lists
// left out and the file named from the source root.
std::string Shorten(const std::string& text) {
    std::string shortened;
    int depth = 0;
    const auto at = text.find(" at ");
    for (std::size_t i = 0; i < std::min(at, text.size()); ++i) {
        const char c = text[i];
        if (c == '<' || c == '(') ++depth;
        if (depth == 0) shortened += c;
        if ((c == '>' || c == ')') && depth > 0) --depth;
    }
    if (at != std::string::npos) {
        std::string where = text.substr(at);
        for (const char* root : {"/src/", "/bench/", "/app/", "/include/"})
            if (const auto r = where.find(root); r != std::string::npos) {
                where = " at " + where.substr(r + 1);
                break;
            }
        shortened += where;
    }
    return shortened;
}

// "function at file:line" of one return address, through addr2line on the module that holds it; a call
// inlined into others names them after it ("<- caller at file:line"), so the line that allocates shows
// even when the compiler folded it into its callers.
std::string Describe(void* address) {
    static std::map<void*, std::string> known;
    if (auto it = known.find(address); it != known.end()) return it->second;
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "?";
    // A return address points after the call: look up the call itself.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -Cfpi -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                  static_cast<std::size_t>(offset));
    std::string described;
    if (FILE* pipe = popen(command, "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text = line;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            constexpr const char* kInlinedBy = " (inlined by) ";
            if (text.rfind(kInlinedBy, 0) == 0) text = text.substr(std::char_traits<char>::length(kInlinedBy));
            if (text.empty()) continue;
            described += (described.empty() ? "" : " <- ") + Shorten(text);
        }
        pclose(pipe);
    }
    return known[address] = described.empty() ? info.dli_fname : described;
}

}  // namespace

void PrintAllocationSites(const char* title) {
    if (!RecordingSites()) return;
    int siteCount = 0;
    long long unrecorded = 0;
    Site* sites = RecordedSites(siteCount, unrecorded);
    const int shown = std::max(1, std::atoi(std::getenv("TRICIRCUIT_ALLOCATION_SITES")));
    std::sort(sites, sites + siteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
    // Every line of code by the allocations made under it (each stack counted once per line).
    std::map<std::string, long long> under;
    for (int i = 0; i < siteCount; ++i) {
        std::set<std::string> lines;
        for (int f = 0; f < sites[i].depth; ++f) lines.insert(Describe(sites[i].frames[f]));
        for (const std::string& line : lines) under[line] += sites[i].count;
    }
    std::vector<std::pair<long long, std::string>> byLine;
    for (const auto& [line, count] : under) byLine.emplace_back(count, line);
    std::sort(byLine.rbegin(), byLine.rend());
    std::printf(
        "Allocation sites of %s: %d call stacks (%lld allocations not recorded); the lines of code with the "
        "most allocations under them:\n",
        title, siteCount, unrecorded);
    for (int i = 0; i < std::min<int>(shown, static_cast<int>(byLine.size())); ++i)
        std::printf("  %7lld  %s\n", byLine[i].first, byLine[i].second.c_str());
    std::printf("The call stacks that allocated most:\n");
    for (int i = 0; i < std::min(shown, siteCount); ++i) {
        std::printf("  %lld allocations:\n", sites[i].count);
        for (int f = 0; f < sites[i].depth; ++f) std::printf("      %s\n", Describe(sites[i].frames[f]).c_str());
    }
}

}  // namespace bench
