/*
 * Passes each line to standard error, then to the log file, then to the sinks in the order they
 * were added, all from one shared state. LogCapture is built on the same parts: it adds itself as
 * a sink, turns the console off and undoes both when it is destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace Engine {
namespace {

struct LogState {
    bool console = true;
    std::ofstream file;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console) {
        // A view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushing each line keeps it from being lost in the buffer if the program crashes.
        s.file.flush();
    }
    // Copy so a sink may add or remove sinks while being called.
    auto sinks = s.sinks;
    for (auto& [token, sink] : sinks) sink(level, text);
}

bool SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is closed first, so when the new one cannot be opened, mirroring is off.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void SetConsole(bool enabled) {
    State().console = enabled;
}

int AddSink(Sink sink) {
    LogState& s = State();
    // Numbers only rise, so an old token does not match a later sink.
    int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace Log

LogCapture::LogCapture() {
    consoleWas = State().console;
    State().console = false;
    // The sink holds `this`, so it has to be removed before the object goes.
    token = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token);
    // Nested captures must end in reverse order, or the console setting restored last is the wrong
    // one.
    State().console = consoleWas;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const LogLine& line : lines) {
        // An empty fragment is found in any text, so Count with a level alone counts all lines of
        // that level.
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Engine
