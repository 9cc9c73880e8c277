// Real tools run through the shell, in the tools' locale.

#include "tests/support/RunTool.h"

#include <cstdio>
#include <sys/wait.h>

// Each single quote inside becomes '\'' (close, escaped quote, reopen), so don't comes out as
// 'don'\''t', one word to the shell.
std::string ShellQuoted(const char* word) {
    std::string quoted = "'";
    for (const char* c = word; *c != '\0'; ++c)
        quoted += *c == '\'' ? std::string("'\\''") : std::string(1, *c);
    return quoted + "'";
}

std::string InToolLocale(const std::string& command) {
    return "export LC_ALL=C.UTF-8; " + command;
}

QProcessEnvironment ToolEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
}

// Reads all of the command's output before pclose waits for it, so a tool that prints much cannot
// stall on a full pipe; a command ended by a signal gives -1.
int RunTool(const std::string& command, std::string* output) {
    FILE* pipe = popen(InToolLocale(command).c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::string text;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    const int status = pclose(pipe);
    if (output != nullptr)
        *output = std::move(text);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exit status is dropped, so a failing command yields whatever it printed, often nothing.
std::string ToolOutput(const std::string& command) {
    std::string output;
    RunTool(command, &output);
    return output;
}
