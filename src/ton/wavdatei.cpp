#include "ton/wavdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "ton/tonerzeuger.h"

namespace {

void Wort(std::string& ziel, uint32_t wert, int bytes) {
    for (int i = 0; i < bytes; ++i) ziel.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
}

// A file that outgrows the size limit would end the program by a signal; it is a failed write.
struct OhneGroessensignal {
    void (*vorher)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ~OhneGroessensignal() { std::signal(SIGXFSZ, vorher); }
};

}  // namespace

std::string WavDaten(const std::vector<int16_t>& samples, int kanaele) {
    const uint32_t datenbytes = static_cast<uint32_t>(samples.size() * 2);
    std::string d;
    d.reserve(44 + datenbytes);
    d += "RIFF";
    Wort(d, 36 + datenbytes, 4);
    d += "WAVEfmt ";
    Wort(d, 16, 4);
    Wort(d, 1, 2);  // PCM
    Wort(d, static_cast<uint32_t>(kanaele), 2);
    Wort(d, Abtastrate, 4);
    Wort(d, static_cast<uint32_t>(Abtastrate * kanaele * 2), 4);
    Wort(d, static_cast<uint32_t>(kanaele * 2), 2);
    Wort(d, 16, 2);
    d += "data";
    Wort(d, datenbytes, 4);
    for (const int16_t s : samples) Wort(d, static_cast<uint16_t>(s), 2);
    return d;
}

bool DateiSicherSchreiben(const std::string& pfad, const std::string& daten, std::string& fehler) {
    const OhneGroessensignal signal;
    std::string vorlage = pfad + ".XXXXXX";
    const int fd = mkstemp(vorlage.data());
    if (fd < 0) {
        fehler = std::strerror(errno);
        return false;
    }
    auto scheitern = [&](int nummer) {
        fehler = std::strerror(nummer);
        ::close(fd);
        ::unlink(vorlage.c_str());
        return false;
    };
    // The new file gets the rights any new file of the user gets, not mkstemp's private ones.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    if (::fchmod(fd, 0666 & ~maske) != 0) return scheitern(errno);
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return scheitern(n < 0 ? errno : EIO);
        geschrieben += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return scheitern(errno);
    if (::close(fd) != 0) {
        fehler = std::strerror(errno);
        ::unlink(vorlage.c_str());
        return false;
    }
    if (::rename(vorlage.c_str(), pfad.c_str()) != 0) {
        fehler = std::strerror(errno);
        ::unlink(vorlage.c_str());
        return false;
    }
    return true;
}
