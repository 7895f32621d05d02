/*
 * Packs stores and recordings into one zip with a manifest of sizes and SHA-256 sums, and opens
 * and checks such a zip again. collectBackupSource() gathers the input; writeBackup() sums it,
 * writes a temporary file and renames it over the target. On the way back open() reads the
 * manifest and holds the entry list against it before unpacking any other entry. verify() then
 * unpacks each listed file, compares size and sum, and keeps the stores in memory. copyIndex()
 * does the bounded reading beneath both.
 */
#include "storage/BackupArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>

#include "engine/bounded_input.h"
#include "engine/file_calls.h"
#include "engine/platform.h"
#include "storage/Sha256.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

// Two verdicts: this one for a file that is no backup at all, kDamaged for a backup that is cut
// short or disagrees with itself. Details are added in brackets behind them.
const std::string kNotABackup = "Ova datoteka nije sigurnosna kopija Bajkolina.";
const std::string kDamaged = "Sigurnosna kopija je oštećena ili nepotpuna; ništa nije promijenjeno.";

// Octal: 0100000 marks a regular file, 0644 its permissions. A zip keeps the Unix mode in the
// upper 16 bits of the attributes, hence the shift by 16 when writing and when checking.
constexpr std::uint32_t kRegularFileMode = 0100644;

// Looks at the top level only. A folder that cannot be opened gives an empty list, as the error
// code takes the place of an exception.
std::vector<std::string> storeNamesIn(const fs::path& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        std::string name = entry.path().filename().string();
        if (isBackupPath(name) && entry.is_regular_file(ec)) names.push_back(name);
    }
    return names;
}

// The names carry the "recordings/" prefix because the same string serves as path below dataDir,
// as manifest path and as zip entry name.
std::vector<std::string> recordingsIn(const fs::path& dataDir) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir / "recordings", ec)) {
        std::string path = "recordings/" + entry.path().filename().string();
        if (path.ends_with(".opus") && isBackupPath(path) && entry.is_regular_file(ec)) paths.push_back(path);
    }
    return paths;
}

// The time zip entries carry: the backup's own date, so one state gives one file.
std::time_t entryTime(const std::string& date) {
    std::tm tm{};
    if (!strptime(date.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm)) return 0;
    return timegm(&tm);
}

bool addEntry(zip_t* zip, const std::string& name, zip_source_t* source, bool deflate, std::time_t when) {
    if (!source) return false;
    zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds; after a failure it still
        // belongs to this function and would leak.
        zip_source_free(source);
        return false;
    }
    auto i = zip_uint64_t(index);
    return zip_set_file_compression(zip, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
           zip_file_set_mtime(zip, i, when, 0) == 0 &&
           zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, kRegularFileMode << 16) == 0;
}

// The order matters: the content is flushed before the rename, so the target name cannot come to
// point at data that never reached the disk. On failure the temporary file is removed and an older
// target stays as it was.
bool flushAndPlace(const fs::path& temp, const fs::path& target, std::string& error) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && FileCalls::current().fsync(fd) == 0;
    int err = errno;
    if (fd >= 0) ::close(fd);
    ok = ok && FileCalls::current().rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        if (fd >= 0) err = errno;
        error = "Sigurnosnu kopiju nije moguće spremiti: " + std::string(std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is synced. A bare name such as "copy.zip" has
    // an empty parent, which stands for the current folder.
    Files::syncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    return true;
}

}  // namespace

BackupSource collectBackupSource(const fs::path& dataDir) {
    BackupSource source;
    for (const std::string& name : storeNamesIn(dataDir)) {
        std::string why;
        if (auto bytes = readFileWithin(dataDir / name, BackupArchive::kMostStoreBytes, why)) source.stores[name] = *bytes;
    }
    std::error_code ec;
    // Fetched separately because storeNamesIn() does not go down into subfolders.
    if (fs::is_regular_file(dataDir / "recordings" / "index.json", ec)) {
        std::string why;
        if (auto bytes = readFileWithin(dataDir / "recordings" / "index.json", BackupArchive::kMostStoreBytes, why))
            source.stores["recordings/index.json"] = *bytes;
    }
    source.recordings = recordingsIn(dataDir);
    return source;
}

// Works in two passes, since the manifest needs every sum before the archive is written: first
// each recording is read and hashed, then the zip is built. Stores are hashed from the same bytes
// in memory that go into the archive.
bool writeBackup(const fs::path& dataDir, const BackupSource& source, const fs::path& target,
                 const std::string& appVersion, const std::string& date, BackupProgress& progress,
                 std::string& error) {
    BackupManifest manifest;
    manifest.appVersion = appVersion;
    manifest.date = date;
    for (const auto& [name, bytes] : source.stores) manifest.files.push_back({name, bytes.size(), Sha256::of(bytes)});
    std::uint64_t total = 0;
    for (const auto& r : source.recordings) {
        std::error_code ec;
        total += fs::file_size(dataDir / r, ec);
    }
    progress.totalBytes = total * 2;  // read once for the sum, once into the archive
    for (const auto& r : source.recordings) {
        // Checked between recordings only, so a cancel takes effect once the current one is
        // hashed. No temporary file exists yet.
        if (progress.cancel) {
            error = "Spremanje kopije je prekinuto.";
            return false;
        }
        std::uint64_t size = 0;
        auto sum = Sha256::ofFile(dataDir / r, size);
        if (!sum) {
            error = "Sigurnosnu kopiju nije moguće spremiti: snimka " + r + " nije čitljiva.";
            return false;
        }
        manifest.files.push_back({r, size, *sum});
        progress.doneBytes += size;
    }
    // All writing goes to this path; an existing backup at the target is untouched until
    // flushAndPlace() renames.
    fs::path temp = Files::temporaryPathFor(target);
    ::unlink(temp.c_str());
    int zipError = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    if (!zip) {
        error = "Sigurnosnu kopiju nije moguće spremiti u " + target.string() + ".";
        return false;
    }
    std::time_t when = entryTime(date);
    std::string manifestText = serializeManifest(manifest);
    // The buffers are not copied: libzip reads them in zip_close(), so manifestText and
    // source.stores must live unchanged until then. Once one add fails, ok keeps the later ones
    // from being tried.
    bool ok = addEntry(zip, std::string(BackupManifest::kEntryName),
                       zip_source_buffer(zip, manifestText.data(), manifestText.size(), 0), true, when);
    for (const auto& [name, bytes] : source.stores)
        ok = ok && addEntry(zip, name, zip_source_buffer(zip, bytes.data(), bytes.size(), 0), true, when);
    // Recordings are stored without deflate, as Opus is already compressed and would hardly
    // shrink.
    for (const auto& r : source.recordings)
        ok = ok && addEntry(zip, r, zip_source_file(zip, (dataDir / r).c_str(), 0, 0), false, when);
    std::uint64_t half = total;
    zip_register_progress_callback_with_state(
        zip, 0.01,
        [](zip_t*, double done, void* p) {
            auto* pr = static_cast<BackupProgress*>(p);
            std::uint64_t all = pr->totalBytes / 2;
            // The second half of the bar. With 10 MB of recordings totalBytes is 20 MB; hashing
            // has brought doneBytes to 10 MB, and a done of 0.5 makes it 15 MB.
            pr->doneBytes = all + std::uint64_t(done * double(all));
        },
        nullptr, &progress);
    zip_register_cancel_callback_with_state(
        zip, [](zip_t*, void* p) { return static_cast<BackupProgress*>(p)->cancel ? 1 : 0; }, nullptr, &progress);
    // zip_close() does the real writing and calls both callbacks. On success it frees zip; after a
    // failed add or close the handle is still ours, so the error text is read first and then the
    // handle discarded.
    if (!ok || zip_close(zip) != 0) {
        error = progress.cancel ? "Spremanje kopije je prekinuto."
                                : "Sigurnosnu kopiju nije moguće spremiti: " + std::string(zip_strerror(zip));
        zip_discard(zip);
        ::unlink(temp.c_str());
        return false;
    }
    progress.doneBytes = half * 2;
    return flushAndPlace(temp, target, error);
}

std::unique_ptr<BackupArchive> BackupArchive::open(const fs::path& file, std::string& error) {
    // Never blocks on a FIFO or reads a device: only a plain file is opened as a backup.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "Datoteku " + file.string() + " nije moguće otvoriti: " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // Asked of the open descriptor and not of the path, so the file examined is the one that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = kNotABackup + " (" + file.string() + " nije obična datoteka)";
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int zipError = 0;
    // On success the zip owns fd and closes it; on failure fd stays with this function, which can
    // still look at the first bytes before closing it.
    zip_t* zip = zip_fdopen(fd, ZIP_CHECKCONS, &zipError);
    if (!zip) {
        // A ZIP's first bytes with no end to it is a backup cut short, not another file.
        char head[4] = {};
        bool zipStart = ::pread(fd, head, sizeof head, 0) == 4 && std::memcmp(head, "PK\3\4", 4) == 0;
        ::close(fd);
        error = zipError == ZIP_ER_NOZIP && !zipStart ? kNotABackup : kDamaged;
        return nullptr;
    }
    // From here on the destructor discards the zip, also when a check fails. readManifest() must
    // come first, because checkEntries() compares against manifest_.
    std::unique_ptr<BackupArchive> archive(new BackupArchive(zip));
    if (!archive->readManifest(error) || !archive->checkEntries(error)) return nullptr;
    return archive;
}

// The archive is only read, so it is discarded and not closed with zip_close(), which would write
// changes.
BackupArchive::~BackupArchive() { zip_discard(zip_); }

bool BackupArchive::readManifest(std::string& error) {
    zip_int64_t index = zip_name_locate(zip_, std::string(BackupManifest::kEntryName).c_str(), 0);
    zip_stat_t st;
    if (index < 0 || zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0) {
        error = kNotABackup;
        return false;
    }
    // The stated size is tested before anything is unpacked; copyIndex() applies the same limit
    // again to the bytes that really come out.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > BackupManifest::kMostManifestBytes) {
        error = kNotABackup + " (popis datoteka je prevelik)";
        return false;
    }
    std::string text;
    bool read = copyIndex(zip_uint64_t(index), BackupManifest::kMostManifestBytes, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    if (!read) {
        error = kDamaged;
        return false;
    }
    auto manifest = parseManifest(text, error);
    if (!manifest) return false;
    manifest_ = std::move(*manifest);
    if (manifest_.totalBytes() > kMostTotalBytes) {
        error = kDamaged + " (prevelika)";
        return false;
    }
    return true;
}

// Compares names, file types and sizes from the zip's directory with the manifest, without
// unpacking. The sums are left to verify().
bool BackupArchive::checkEntries(std::string& error) const {
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    std::set<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = zip_uint64_t(i);
        const char* raw = zip_get_name(zip_, index, ZIP_FL_ENC_RAW);
        std::string name = raw ? raw : "";
        // A repeated name is refused because a lookup by name could then find another entry than
        // the one checked here.
        if (!names.insert(name).second) {
            error = kDamaged + " (datoteka \"" + name + "\" se ponavlja)";
            return false;
        }
        if (name == BackupManifest::kEntryName) continue;
        const BackupEntry* entry = manifest_.find(name);
        if (!entry) {
            error = kNotABackup + " (sadrži datoteku \"" + name + "\" koja ne pripada podacima obitelji)";
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip_, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
            mode_t mode = attributes >> 16;
            // Refuses links, folders and devices, for example a symbolic link with mode 0120777.
            // Mode 0 means that none was recorded and is let through.
            if (mode != 0 && !S_ISREG(mode)) {
                error = kNotABackup + " (\"" + name + "\" nije obična datoteka)";
                return false;
            }
        }
        zip_stat_t st;
        if (zip_stat_index(zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size != entry->size) {
            error = kDamaged + " (veličina datoteke \"" + name + "\" ne odgovara popisu)";
            return false;
        }
        bool compressed = (st.valid & ZIP_STAT_COMP_SIZE) && st.comp_method != ZIP_CM_STORE;
        // Applies above 1 MiB only. 2 MiB out of 1 KiB is a ratio of 2048; the max keeps a packed
        // size of 0 from dividing by zero.
        if (compressed && st.size > (1u << 20) && st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMostRatio) {
            error = kDamaged + " (datoteka \"" + name + "\" se neobično jako raspakira)";
            return false;
        }
    }
    // The names are distinct and each is the manifest or listed in it, so the count alone shows a
    // gap: three listed files need four names.
    if (names.size() != manifest_.files.size() + 1) {
        error = kDamaged + " (nedostaju datoteke s popisa)";
        return false;
    }
    return true;
}

// Starts over on each call. stores_ is complete only after true; a failure or cancel leaves the
// stores read up to that point.
bool BackupArchive::verify(BackupProgress& progress, std::string& error) {
    progress.totalBytes = manifest_.totalBytes();
    progress.doneBytes = 0;
    stores_.clear();
    for (const BackupEntry& entry : manifest_.files) {
        bool isStore = !entry.path.ends_with(".opus");
        if (isStore && entry.size > kMostStoreBytes) {
            error = kDamaged + " (datoteka \"" + entry.path + "\" je prevelika)";
            return false;
        }
        std::string bytes;
        // Recordings pass through for their sum without being kept, so memory holds the stores
        // alone. Returning false from the sink is how a cancel stops the reading.
        bool ok = copyEntry(entry.path, [&](std::string_view piece) {
            if (isStore) bytes += piece;
            progress.doneBytes += piece.size();
            return !progress.cancel;
        }, error);
        if (!ok) return false;
        if (isStore) stores_[entry.path] = std::move(bytes);
    }
    return true;
}

// Hands the unpacked bytes on in pieces of up to 64 KiB. False when the entry cannot be opened or
// read, runs past the limit, or the sink declines a piece.
bool BackupArchive::copyIndex(zip_uint64_t index, std::uint64_t limit,
                              const std::function<bool(std::string_view)>& sink) const {
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (!file) return false;
    std::vector<char> buf(1 << 16);
    std::uint64_t seen = 0;
    bool ok = true;
    for (;;) {
        zip_int64_t got = zip_fread(file, buf.data(), buf.size());
        if (got < 0) ok = false;
        if (got <= 0) break;
        seen += std::uint64_t(got);
        // The limit is tested before the piece is handed on, so the sink gets no more than limit
        // bytes even if the entry unpacks to more than it states.
        if (seen > limit || !sink(std::string_view(buf.data(), std::size_t(got)))) {
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}

// The sum can be compared only at the end, when the sink has already had the bytes: a caller must
// not rely on them until this returns true. A path missing from the manifest fails without a read.
bool BackupArchive::copyEntry(const std::string& path, const std::function<bool(std::string_view)>& sink,
                              std::string& error) const {
    const BackupEntry* entry = manifest_.find(path);
    zip_int64_t index = entry ? zip_name_locate(zip_, path.c_str(), ZIP_FL_ENC_RAW) : -1;
    Sha256 sum;
    std::uint64_t size = 0;
    bool read = index >= 0 && copyIndex(zip_uint64_t(index), entry->size, [&](std::string_view piece) {
        sum.update(piece);
        size += piece.size();
        return sink(piece);
    });
    if (!read || size != entry->size || sum.hexDigest() != entry->sha256) {
        error = kDamaged + " (datoteka \"" + path + "\" ne odgovara svom zbroju)";
        return false;
    }
    return true;
}

}  // namespace bk
