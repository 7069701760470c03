#pragma once
// A FIFO for the archive tests. POSIX only: those tests build only where the
// cabinet writer builds, which a cross build to Windows lacks.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outils {

// A FIFO whose reader, if any, is released after a while: a reader that waits
// on it fails the test in a few seconds instead of hanging the suite.
class TubeSansEcrivain {
public:
    explicit TubeSansEcrivain(std::string chemin) : m_chemin(std::move(chemin))
    {
        ::mkfifo(m_chemin.c_str(), 0600);
        m_gardien = std::thread([this] {
            const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!m_fini && std::chrono::steady_clock::now() < fin)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!m_fini) {
                const int fd = ::open(m_chemin.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~TubeSansEcrivain()
    {
        m_fini = true;
        m_gardien.join();
        ::unlink(m_chemin.c_str());
    }
    TubeSansEcrivain(const TubeSansEcrivain&) = delete;
    TubeSansEcrivain& operator=(const TubeSansEcrivain&) = delete;

private:
    std::string m_chemin;
    std::atomic<bool> m_fini{false};
    std::thread m_gardien;
};

} // namespace outils
