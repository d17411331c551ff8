#pragma once
// The engine's debug log. Text is UTF-8 and written literally (rich-text tags are not interpreted) to
// standard error and, when set, to a log file. Tests capture the lines in order with LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Mirrors every line to `path` (appending). An empty path stops mirroring. Returns false when the file
// cannot be opened.
bool SetFile(const std::string& path);
// Standard error output is on by default; tests and benchmarks may silence it.
void SetConsole(bool enabled);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Adds a receiver of every line; returns a token for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int token);

}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every log line written while it lives, and silences the console meanwhile. Used by tests to
// assert expected errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // Number of lines of `level` whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    int token = 0;
    bool consoleWas = true;
};

}  // namespace Engine
