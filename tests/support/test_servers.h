#pragma once
// Real servers for the network tests: Debian's Python runs the scripts of servers/ on
// 127.0.0.1, each on a port of its own choosing, and is stopped when the test is done.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace vardel::testing {

inline constexpr const char* kPython = "/usr/bin/python3";

class ServerProcess {
 public:
  // Starts servers/SCRIPT with the arguments and waits for the port on its first line;
  // port() is 0 when the server did not come up.
  ServerProcess(const std::string& script, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    const std::string path = std::string(VARDEL_SOURCE_DIR) + "/tests/support/servers/" + script;
    std::vector<std::string> words{kPython, path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (pid_ > 0) port_ = readPort(pipeEnds[0]);
    close(pipeEnds[0]);
  }

  ~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }

 private:
  static int readPort(int fd) {
    std::string line;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      pollfd wanted{fd, POLLIN, 0};
      if (poll(&wanted, 1, 100) <= 0) continue;
      char c;
      if (read(fd, &c, 1) != 1) return 0;
      if (c == '\n') return std::atoi(line.c_str());
      line += c;
    }
    return 0;
  }

  pid_t pid_ = -1;
  int port_ = 0;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A port on 127.0.0.1 that nothing listens on: a connection to it is refused.
inline int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 when no port could be had: a connection to it is refused as well.
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  close(fd);
  return bound ? ntohs(address.sin_port) : 0;
}

inline std::string localUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

// The mails a smtp_server.py has kept, by number from 1.
struct ReceivedMail {
  std::string raw;
  std::string subject;  // decoded by the server's mail parser
  std::string body;     // decoded by the server's mail parser
  std::string envelope;
};

inline std::vector<ReceivedMail> receivedMails(const std::filesystem::path& maildir) {
  std::vector<ReceivedMail> mails;
  for (int n = 1; std::filesystem::exists(maildir / (std::to_string(n) + ".eml")); ++n) {
    const std::string base = std::to_string(n);
    mails.push_back({readFile(maildir / (base + ".eml")), readFile(maildir / (base + ".subject")),
                     readFile(maildir / (base + ".body")), readFile(maildir / (base + ".envelope"))});
  }
  return mails;
}

// A test suite with one web server that serves the files of a folder of its own.
class WebServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    server_ = new ServerProcess("http_server.py", {root_->path().string()});
  }
  static void TearDownTestSuite() {
    delete server_;
    delete root_;
  }
  void SetUp() override { ASSERT_NE(server_->port(), 0) << "the web server did not start"; }

  static inline TempDir* root_ = nullptr;
  static inline ServerProcess* server_ = nullptr;
};

}  // namespace vardel::testing
