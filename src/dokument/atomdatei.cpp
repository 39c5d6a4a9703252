/*
 * Replaces a file as a whole: the data goes to a hidden temporary file in the target's folder,
 * which is then renamed over the target, so the target holds either its old or its new content.
 * Any failing step removes the temporary file and sets a German message naming the file and the
 * cause. The switch set by AtomarSynchronisieren decides whether the data and the folder are
 * flushed to disk with fsync.
 */
#include "dokument/atomdatei.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace {

bool synchronisieren = true;

// The cause of a failed call, in the words a teacher reads.
QString Ursache(int fehler) {
    switch (fehler) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("kein Platz auf dem Datenträger");
        case EFBIG:
            return QStringLiteral("die Datei wird zu groß");
        case EACCES:
        case EPERM:
            return QStringLiteral("keine Schreibrechte im Ordner");
        case EROFS:
            return QStringLiteral("der Datenträger ist schreibgeschützt");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("der Ordner ist nicht vorhanden");
        case EISDIR:
            return QStringLiteral("an dieser Stelle steht ein Ordner");
        case EIO:
            return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
        default:
            return QString::fromLocal8Bit(std::strerror(fehler));
    }
}

// Loops because write may take fewer bytes than asked; EINTR is retried, and a write of zero bytes
// is reported as EIO so errno always holds a cause.
bool AllesSchreiben(int fd, const char* daten, qsizetype laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(laenge));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        daten += n;
        laenge -= n;
    }
    return true;
}

}  // namespace

void AtomarSynchronisieren(bool an) {
    synchronisieren = an;
}

bool AtomarSchreiben(const QString& ziel, const QByteArray& daten, QString& fehler) {
    const auto scheitern = [&](int ursache) {
        fehler = QStringLiteral("Datei ") + ziel + QStringLiteral(" kann nicht gespeichert werden: ") +
                 Ursache(ursache);
        return false;
    };
    QFileInfo info(ziel);
    // A link is followed: the file it points to is replaced, the link stays.
    if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
    if (info.isDir()) return scheitern(EISDIR);
    const QByteArray zielPfad = QFile::encodeName(info.absoluteFilePath());
    const QByteArray ordner = QFile::encodeName(info.absolutePath());
    // A replaced file keeps its rights; a new one gets the usual ones.
    mode_t rechte = 0;
    struct stat alt {};
    if (::stat(zielPfad.constData(), &alt) == 0) {
        // A file the user made read-only is not replaced behind his back.
        if (::access(zielPfad.constData(), W_OK) != 0 && errno == EACCES) {
            fehler = QStringLiteral("Datei ") + ziel + QStringLiteral(" kann nicht gespeichert werden: ") +
                     QStringLiteral("die Datei ist schreibgeschützt");
            return false;
        }
        // The mask 07777 keeps every permission bit of the old file, including setuid, setgid and
        // sticky.
        rechte = alt.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; with
        // umask 022 a new file gets 0644.
        const mode_t maske = ::umask(0);
        ::umask(maske);
        rechte = 0666 & ~maske;
    }

    // The temporary file lies in the target's own folder, so the rename never crosses file
    // systems; for bericht.pdf it is .bericht.pdf.XXXXXX, with mkstemp filling in the X's.
    QByteArray vorlage = ordner + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return scheitern(errno);
    const auto aufgeben = [&](int ursache) {
        ::close(fd);
        ::unlink(vorlage.constData());
        return scheitern(ursache);
    };
    // mkstemp creates the file with mode 0600, so the final rights are set on the open descriptor
    // before any data is written.
    if (::fchmod(fd, rechte) != 0) return aufgeben(errno);
    if (!AllesSchreiben(fd, daten.constData(), daten.size())) return aufgeben(errno);
    if (synchronisieren && ::fsync(fd) != 0) return aufgeben(errno);
    // A failing close is treated as a failed save, since a write error can first show up here; the
    // descriptor is gone by then, so only the file is removed.
    if (::close(fd) != 0) {
        const int ursache = errno;
        ::unlink(vorlage.constData());
        return scheitern(ursache);
    }
    // The target is touched only after the data is complete; if the rename fails, the old file
    // stays as it was.
    if (::rename(vorlage.constData(), zielPfad.constData()) != 0) {
        const int ursache = errno;
        ::unlink(vorlage.constData());
        return scheitern(ursache);
    }
    // The rename itself reaches the disk with the folder.
    if (synchronisieren) {
        // A folder that cannot be opened, or a folder fsync that fails, does not fail the save,
        // since the new file is already in place.
        const int ordnerFd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY);
        if (ordnerFd >= 0) {
            ::fsync(ordnerFd);
            ::close(ordnerFd);
        }
    }
    fehler.clear();
    return true;
}
