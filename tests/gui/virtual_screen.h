#pragma once
// An X server of a test's own (Xvfb) on a free display, with a window manager on it when the
// test asks for one; both are stopped with the test program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vardel {

class VirtualScreen {
 public:
  VirtualScreen() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string fd = std::to_string(ends[1]);
    xvfb_ = spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, environ);
    close(ends[1]);
    std::string number;
    char c;
    pollfd wanted{ends[0], POLLIN, 0};
    while (xvfb_ > 0 && poll(&wanted, 1, 20000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualScreen() {
    for (pid_t pid : {windowManager_, xvfb_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& display() const { return display_; }

  // Starts openbox on the display; false when it cannot be started. Whether it has taken the
  // screen yet is for the caller to see (_NET_SUPPORTING_WM_CHECK on the root window).
  bool startWindowManager() {
    if (display_.empty()) return false;
    if (windowManager_ > 0) return true;
    std::vector<std::string> variables{"DISPLAY=" + display_};
    for (char** variable = environ; *variable; ++variable)
      if (std::string(*variable).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*variable);
    std::vector<char*> environment;
    environment.reserve(variables.size() + 1);
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    windowManager_ = spawn({"openbox", "--sm-disable"}, environment.data());
    return windowManager_ > 0;
  }

 private:
  // Its output would hold the test's own open after the test has ended: it goes nowhere.
  static pid_t spawn(std::vector<std::string> words, char* const* environment) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  pid_t xvfb_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
};

}  // namespace vardel
