// SPDX-License-Identifier: MIT
// A real mpv for tests: a short video made by ffmpeg, the player started headless with a JSON
// IPC socket, and a client that sends commands, reads properties and takes screenshots. Every
// wait is bounded; a player still running at the end is killed.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace mpvtest {

using Clock = std::chrono::steady_clock;

// Runs program with args and waits for it; its exit status, -1 when it did not start or exit.
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Writes a video of seconds at width x height made by an ffmpeg source (a name, or a name with
// its options such as "color=c=black") to path; true when ffmpeg succeeded.
inline bool MakeVideo(const std::string& path, int width, int height, int seconds,
                      const char* source = "testsrc") {
    const std::string name = source;
    const std::string input = name + (name.find('=') == std::string::npos ? "=" : ":") +
                              "size=" + std::to_string(width) + "x" + std::to_string(height) +
                              ":rate=25:duration=" + std::to_string(seconds);
    return RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", input,
                       "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path}) ==
           0;
}

// True when the program can be run from PATH.
inline bool Installed(const char* program) {
    return RunProgram({"sh", "-c", std::string("command -v ") + program + " > /dev/null"}) == 0;
}

// An RGB picture read from a PNG file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Read(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return true;
    }
};

// The smallest rectangle holding every pixel in which two pictures of one size differ by more
// than a little (compression noise); empty (right < left) when none does.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

inline Box Difference(const Picture& a, const Picture& b) {
    Box box{a.width, a.height, -1, -1};
    if (a.width != b.width || a.height != b.height) return {};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
            int change = 0;
            for (int c = 0; c < 3; ++c) change += std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            if (change < 60) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box.right < 0 ? Box{} : box;
}

// Calls check until it is true or seconds have passed; its last answer.
inline bool WaitUntil(const std::function<bool()>& check, double seconds = 20) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (check()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A client of an mpv IPC socket: one command at a time, the reply read up to its request id.
class Client {
public:
    ~Client() { Close(); }

    // Connects to the socket at path, waiting up to seconds for the player to open it.
    bool Connect(const std::string& path, double seconds = 10) {
        return WaitUntil(
            [&] {
                Close();
                m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
                if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                    timeval timeout{5, 0};
                    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
                    return true;
                }
                return false;
            },
            seconds);
    }

    void Close() {
        if (m_socket >= 0) close(m_socket);
        m_socket = -1;
    }

    // Sends the command (its words as JSON values, such as "\"seek\"", "1.5") and returns the
    // reply's "data" as JSON text; nullopt when the player answered with an error or not at all.
    std::optional<std::string> Command(const std::vector<std::string>& words) {
        std::string line = "{\"command\":[";
        for (size_t i = 0; i < words.size(); ++i) line += (i ? "," : "") + words[i];
        const int id = ++m_request;
        line += "],\"request_id\":" + std::to_string(id) + "}\n";
        if (send(m_socket, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
            return std::nullopt;
        while (true) {
            std::string reply;
            if (!ReadLine(reply)) return std::nullopt;
            rapidjson::Document json;
            json.Parse(reply.c_str());
            if (json.HasParseError() || !json.IsObject() || !json.HasMember("request_id")) continue;
            if (!json["request_id"].IsInt() || json["request_id"].GetInt() != id) continue;
            if (!json.HasMember("error") || std::string(json["error"].GetString()) != "success")
                return std::nullopt;
            if (!json.HasMember("data")) return std::string("null");
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            json["data"].Accept(writer);
            return std::string(text.GetString());
        }
    }

    // The property's value as JSON text; nullopt when it is unavailable.
    std::optional<std::string> Get(const std::string& property) {
        return Command({"\"get_property\"", Quote(property)});
    }
    // The property's value when it is a string; nullopt otherwise.
    std::optional<std::string> GetString(const std::string& property) {
        const auto value = Get(property);
        if (!value) return std::nullopt;
        rapidjson::Document json;
        json.Parse(value->c_str());
        if (json.HasParseError() || !json.IsString()) return std::nullopt;
        return std::string(json.GetString());
    }
    std::optional<double> GetNumber(const std::string& property) {
        const auto value = Get(property);
        if (!value) return std::nullopt;
        rapidjson::Document json;
        json.Parse(value->c_str());
        if (json.HasParseError() || !json.IsNumber()) return std::nullopt;
        return json.GetDouble();
    }
    bool Set(const std::string& property, const std::string& jsonValue) {
        return Command({"\"set_property\"", Quote(property), jsonValue}).has_value();
    }
    // Seeks to seconds exactly and waits for the player to get there.
    bool SeekTo(double seconds) {
        if (!Command({"\"seek\"", std::to_string(seconds), "\"absolute+exact\""})) return false;
        return WaitUntil([&] {
            const auto now = GetNumber("time-pos");
            return now && std::abs(*now - seconds) < 0.05;
        });
    }
    bool Key(const std::string& key) { return Command({"\"keypress\"", Quote(key)}).has_value(); }
    // Saves the frame at the current time, with subtitles or without, and reads it.
    bool Screenshot(const std::string& path, bool subtitles, Picture& picture) {
        if (!Command(
                {"\"screenshot-to-file\"", Quote(path), subtitles ? "\"subtitles\"" : "\"video\""}))
            return false;
        return picture.Read(path);
    }

    // The subtitle track whose title is title: its id, and through selected whether it is the
    // primary selection; nullopt when there is none.
    std::optional<int> TrackTitled(const std::string& title, bool* selected = nullptr,
                                   std::string* file = nullptr) {
        const auto list = Get("track-list");
        if (!list) return std::nullopt;
        rapidjson::Document json;
        json.Parse(list->c_str());
        if (json.HasParseError() || !json.IsArray()) return std::nullopt;
        for (const auto& track : json.GetArray()) {
            if (std::string(track["type"].GetString()) != "sub" || !track.HasMember("title") ||
                title != track["title"].GetString())
                continue;
            if (selected) *selected = track["selected"].GetBool();
            if (file && track.HasMember("external-filename"))
                *file = track["external-filename"].GetString();
            return track["id"].GetInt();
        }
        return std::nullopt;
    }

    static std::string Quote(const std::string& text) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        return buffer.GetString();
    }

private:
    bool ReadLine(std::string& line) {
        while (true) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t got = recv(m_socket, chunk, sizeof chunk, 0);
            if (got <= 0) return false;
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    int m_socket = -1;
    int m_request = 0;
    std::string m_buffer;
};

// A player process started with the given arguments, killed when it is still running at the
// end.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { Stop(); }

    bool Start(const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {}) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** v = environ; *v; ++v) variables.push_back(*v);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const bool started =
            posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    // Waits up to seconds for the process to end; its exit status, -1 when it did not end.
    int Wait(double seconds) {
        int status = -1;
        const bool ended = WaitUntil(
            [&] {
                int raw = 0;
                if (waitpid(m_pid, &raw, WNOHANG) != m_pid) return false;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                m_pid = 0;
                return true;
            },
            seconds);
        return ended ? status : -1;
    }

    bool Running() {
        if (m_pid <= 0) return false;
        int raw = 0;
        if (waitpid(m_pid, &raw, WNOHANG) == m_pid) {
            m_pid = 0;
            return false;
        }
        return true;
    }

    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        if (Wait(5) < 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

// The options that make mpv headless and quiet for a test: no window, no sound, no user
// configuration, paused at the start, with an IPC socket and a log file.
inline std::vector<std::string> HeadlessOptions(const std::string& socket, const std::string& log) {
    return {"--no-config",       "--vo=null",
            "--ao=null",         "--pause",
            "--idle=no",         "--keep-open=always",
            "--no-terminal",     "--input-ipc-server=" + socket,
            "--log-file=" + log, "--screenshot-format=png"};
}

}  // namespace mpvtest
