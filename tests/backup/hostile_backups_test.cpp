// Backups that are not what they claim: each is refused with a line for the parent, and the
// data folder stays byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <functional>

#include "backup/family_folder.h"
#include "storage/BackupRestore.h"

namespace fs = std::filesystem;
using namespace bk;
using namespace bk::test;

namespace {

struct Entry {
    std::string name, bytes;
    // The octal Unix mode: the leading 0100000 marks a regular file, 0644 its permissions. Cases
    // change the type bits to pass an entry off as something else.
    std::uint32_t mode = 0100644;
    bool deflate = true;
};

// The order is relied on: cases change entry 0, the profiles, and entry 3, the recording, by
// index, and one drops the last.
std::vector<Entry> aGoodBackup() {
    return {{"profilesList.xml", threeChildrenProfiles()},
            {"globalFavoriteList.xml", favouritesOfThreeChildren()},
            {"recordings/index.json", recordingindex::serialize({recording("r1", "Baka")})},
            {"recordings/r1.opus", realOpus(), 0100644, false}};
}

// Sizes and sums are taken from the entries as they are at the call. A case that tampers
// afterwards gets a manifest that disagrees with its entries; one that tampers before gets a
// matching manifest, so the refusal must rest on something else.
BackupManifest manifestOf(const std::vector<Entry>& entries) {
    BackupManifest m;
    m.appVersion = "1.0.0";
    m.date = "2027-01-05T10:00:00Z";
    for (const Entry& e : entries) m.files.push_back({e.name, e.bytes.size(), Sha256::of(e.bytes)});
    return m;
}

void writeZip(const fs::path& file, const std::vector<Entry>& entries) {
    fs::remove(file);
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const Entry& e : entries) {
        // The 0 tells libzip not to take over the buffer. It is read only in zip_close, so entries
        // must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name;
        zip_set_file_compression(z, zip_uint64_t(i), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
        // The Unix mode sits in the upper 16 bits of the attributes: 0100644 is 0x81A4 and becomes
        // 0x81A40000.
        zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, e.mode << 16);
    }
    // The archive is written to disk here, so write errors surface only in this result.
    ASSERT_EQ(zip_close(z), 0);
}

// A backup with this manifest and these entries.
void writeBackupFile(const fs::path& file, const BackupManifest& m, std::vector<Entry> entries) {
    // The list was taken by value, so putting the manifest in front does not shift the caller's
    // entries.
    entries.insert(entries.begin(), Entry{"manifest.json", serializeManifest(m)});
    writeZip(file, entries);
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop for ever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

struct HostileCase {
    const char* what;
    std::function<void(const fs::path& file)> write;
};

const HostileCase kCases[] = {
    {"not a backup: a text file", [](const fs::path& f) { writeFile(f, "Draga bako, ...\n"); }},
    {"a ZIP of the app's own pack, no manifest",
     [](const fs::path& f) { writeZip(f, {{"layouts/Launch.json", "{}"}, {"catalogue/config.json", "{}"}}); }},
    {"a manifest naming pack files",
     [](const fs::path& f) {
         std::vector<Entry> e = {{"layouts/Launch.json", "{}"}};
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"a newer format",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         BackupManifest m = manifestOf(e);
         m.formatVersion = BackupManifest::kFormatVersion + 1;
         writeBackupFile(f, m, e);
     }},
    {"a sum that does not match",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         BackupManifest m = manifestOf(e);
         // Flips one bit after the manifest was made: the size still agrees and only the sum can
         // tell.
         e[3].bytes[100] ^= 1;
         writeBackupFile(f, m, e);
     }},
    {"a truncated file",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         writeBackupFile(f, manifestOf(e), e);
         // A ZIP keeps its directory of entries at the end, so cutting off the second half loses
         // it.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"an entry that leaves the folder (../)",
     [](const fs::path& f) {
         // Manifest and entry agree in name, size and sum, so only the path itself can be the
         // reason to refuse.
         std::vector<Entry> e = {{"../profilesList.xml", threeChildrenProfiles()}};
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"an absolute entry",
     [](const fs::path& f) {
         std::vector<Entry> e = {{"/etc/profilesList.xml", threeChildrenProfiles()}};
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"an entry the manifest does not list",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         BackupManifest m = manifestOf(e);
         e.push_back({"recordings/r7.opus", "extra"});
         writeBackupFile(f, m, e);
     }},
    {"a listed file missing",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         BackupManifest m = manifestOf(e);
         e.pop_back();
         writeBackupFile(f, m, e);
     }},
    {"a symlink as a store",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         // Type bits 0120000 mark a symlink, whose content is its target. The manifest is made
         // afterwards and matches, so only the mode gives it away.
         e[0] = {"profilesList.xml", "/etc/passwd", 0120777};
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"a FIFO as a recording",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         e[3].mode = 0010644;
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"a file named like a device",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         // Windows reserves the name CON, even with an extension after it.
         e[3].name = "recordings/CON.opus";
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"an entry far larger than the manifest says",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         BackupManifest m = manifestOf(e);
         // One MiB of spaces is added after the manifest noted the old size.
         e[0].bytes += std::string(1 << 20, ' ');
         writeBackupFile(f, m, e);
     }},
    {"a ZIP bomb: a store that unpacks a thousandfold",
     [](const fs::path& f) {
         // 32 MiB of one repeated character, which deflate packs extremely small. The manifest
         // states the true size.
         std::vector<Entry> e = {{"listeningHistory.json", std::string(32u << 20, '0')}};
         writeBackupFile(f, manifestOf(e), e);
     }},
    {"the same entry twice",
     [](const fs::path& f) {
         auto e = aGoodBackup();
         e.push_back({"recordings/r2.opus", realOpus(), 0100644, false});
         BackupManifest m = manifestOf(e);
         writeBackupFile(f, m, e);
         std::string bytes = Files::readFile(f).value_or("");
         // libzip refuses to add a name twice, so the entry goes in as r2 and is renamed in the
         // finished file. Both names have 18 characters, so the offsets inside the ZIP stay right.
         replaceAll(bytes, "recordings/r2.opus", "recordings/r1.opus");
         writeFile(f, bytes);
     }},
    {"a manifest of a million files",
     [](const fs::path& f) {
         std::string text = "{\"format\":\"bajkolin-backup\",\"formatVersion\":1,\"files\":[";
         text.reserve(40u << 20);
         for (int i = 0; i < 1000000; ++i) text += "{\"path\":\"recordings/r1.opus\",\"size\":1,\"sha256\":\"\"},";
         // Turns the last comma into the closing bracket, so the text stays well-formed JSON. At
         // 51 bytes an item it comes to about 51 million bytes.
         text.back() = ']';
         text += "}";
         writeZip(f, {{"manifest.json", text}});
     }},
};

TEST(HostileBackups, EachIsRefusedAndTheFolderStaysAsItWas) {
    fs::path root = fs::temp_directory_path() / ("hostile_backups_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path data = root / "data", file = root / "x.bajkolin";
    // Also creates root, since writeFile makes the missing parent folders.
    writeFamily(data);
    const FolderBytes before = folderBytes(data);
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.what);
        c.write(file);
        std::string error;
        BackupProgress progress;
        auto archive = BackupArchive::open(file, error);
        // A case may be refused at any of the three steps; the test asks only that one of them
        // does it and leaves a message.
        bool restored = archive && archive->verify(progress, error) &&
                        restoreBackup(data, *archive, RestoreMode::Replace, progress, error);
        EXPECT_FALSE(restored);
        EXPECT_FALSE(error.empty());
        // The folder is written once for all cases, so a change made by one case would show in the
        // later ones too.
        EXPECT_EQ(folderBytes(data), before);
    }
    fs::remove_all(root);
}

TEST(HostileBackups, AFifoOrADeviceGivenAsTheBackupIsNotOpened) {
    fs::path fifo = fs::temp_directory_path() / ("backup_fifo_" + std::to_string(::getpid()));
    fs::remove(fifo);
    // mkfifo fails on an existing path, hence the removal just before.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {fifo, fs::path("/dev/zero")}) {
        std::string error;
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so
        // without a check of the file type the test could hang here.
        EXPECT_FALSE(BackupArchive::open(p, error)) << p;
        // The message must say that this is not a regular file; a complaint about a broken ZIP
        // would mean that it was read.
        EXPECT_NE(error.find("nije obična datoteka"), std::string::npos) << error;
    }
    fs::remove(fifo);
}

}  // namespace
