/*
 * Writes resource packages, reads them back through two loaders and damages them in many ways. A
 * package is a description file, with its chunks either inside it or in numbered files beside it.
 * The fixture installs such files in a temporary folder and loads single items from them. Loaders
 * hold on to what they have read, so most tests make new ones after changing a file. The last
 * tests run the packing program itself and compare the folders it leaves.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "Engine/Base/Random.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/RPFLoader/Lzma.h"
#include "KroFramework/RPFLoader/PackageWriter.h"
#include "KroFramework/RPFLoader/ResPkgLoader.h"
#include "KroFramework/RPFLoader/respkgmgr.pb.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace kro::ResPkgMgr {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using Files = std::map<std::string, std::string>;

std::string noise(std::size_t size) {
    // The size is also the seed, so the same size gives the same bytes again, and a test can ask
    // for them twice instead of keeping them.
    engine::Random random(size);
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random.next()); });
    return bytes;
}

class Package : public testing::Test {
protected:
    void install(const Files& files) {
        // Files of the same name are replaced, but others already in the folder stay.
        for (const auto& [name, bytes] : files)
            folder.write(name, bytes);
    }

    /// The item, or "refused".
    std::string load(CResPkgLoader& loader, const std::string& item, int minTimeStamp = 0) {
        // A loader appends to the string on success and must leave it alone on failure; the prefix
        // shows both.
        std::string out = "kept:";
        if (loader.Load(folder.path() / "rpfaac.rpf", item, out, minTimeStamp) == 1)
            return out.substr(5);
        EXPECT_EQ(out, "kept:");
        return "refused";
    }

    void expectRefusedByBothReaders(const Files& files) {
        install(files);
        // Fresh loaders are needed, as a used one could answer from a description or chunk it
        // already holds.
        CResPkgLoader plain;
        CKroResLoader game;
        EXPECT_EQ(load(plain, "long"), "refused");
        EXPECT_EQ(load(game, "long"), "refused");
        // One warning from each reader, so a refusal is neither silent nor reported twice.
        EXPECT_EQ(log.takeWarnings().size(), 2u);
    }

    // The items hold 3 + 0 + 150 = 153 bytes, which chunks of 64 split into three.
    const std::vector<PackageItem> items{{"Dir/Short", "abc", /*timeStamp=*/4}, {"empty", ""}, {"long", noise(150)}};
    const Files sound = writePackage(items, {.chunkSize = 64});
    Testing::TemporaryFolder folder;
    Testing::LogCapture log;
};

TEST_F(Package, ItemsComeBackInEveryStorageForm) {
    for (const int place : {0, kResTypeChunkFiles}) {
        for (const int compress : {kCompressLzma, 1}) {
            for (const int encrypt : {kEncryptXor, 1}) {
                install(writePackage(items, {kResTypeConfigurations | place, compress, encrypt, /*chunkSize=*/64}));
                CResPkgLoader plain;
                for (const PackageItem& item : items)
                    EXPECT_EQ(load(plain, item.name), item.bytes);
                CKroResLoader game;
                // This loader accepts only packages whose chunks are files of their own; the plain
                // one reads both kinds.
                EXPECT_EQ(load(game, "long"), place ? items.back().bytes : "refused");
            }
        }
    }
}

TEST_F(Package, NamesIgnoreCaseAndOldItemsAreHeldBack) {
    EXPECT_THAT(sound, ElementsAre(Key("rpfaac.0000"), Key("rpfaac.0001"), Key("rpfaac.0002"), Key("rpfaac.rpf")));
    // The number is filled up to four digits but may grow beyond them.
    EXPECT_EQ(GetChunkFileName(0x10, 12345), "rpfaaz.12345");
    install(sound);
    CKroResLoader loader;
    // An item as old as the limit still passes, 4 against 4; only an older one is held back.
    EXPECT_EQ(load(loader, "dir/SHORT", 4), "abc");
    EXPECT_EQ(load(loader, "dir/short", 5), "refused");
    EXPECT_EQ(load(loader, "absent"), "refused");

    fs::remove_all(folder.path());
    EXPECT_EQ(load(loader, "dir/short"), "abc") << "the description and the last chunk are held";
    // Items that are too old or absent are refused without a warning.
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    EXPECT_EQ(load(loader, "long"), "refused");
    install(sound);
    // The failure is not remembered: the same loader finds the item once the files are back.
    EXPECT_EQ(load(loader, "long"), items.back().bytes);
}

TEST_F(Package, AFileThatIsCutShortIsRefused) {
    // The item "long" needs the description and this chunk, so every cut in either has to reach
    // it.
    for (const std::string name : {"rpfaac.rpf", "rpfaac.0001"}) {
        for (std::size_t length = 0; length < sound.at(name).size(); ++length) {
            SCOPED_TRACE(name + " cut to " + std::to_string(length));
            Files files = sound;
            files[name].resize(length);
            expectRefusedByBothReaders(files);
        }
    }
}

TEST_F(Package, ADescriptionThatPointsOutsideItsDataIsRefused) {
    // Chunk indices run from 0 to 2, so 3 is the first one outside, and 65 is one byte more than a
    // chunk holds. INT_MAX as a position would overflow if a size were added to it in an int.
    const std::function<void(RPF_ResItemPart&)> faults[] = {
        [](auto& part) { part.set_nchunkidx(-1); }, [](auto& part) { part.set_nchunkidx(3); },
        [](auto& part) { part.set_npos(-1); },      [](auto& part) { part.set_npos(INT_MAX); },
        [](auto& part) { part.set_npartsize(-1); }, [](auto& part) { part.set_npartsize(65); },
        [](auto& part) { part.clear_npos(); },
    };
    for (const auto& fault : faults) {
        RPF_PkgDescription description;
        // The same call turns the stored bytes into the description and back, so it also serves
        // for writing below.
        ASSERT_TRUE(description.ParseFromString(ObfuscatedData(sound.at("rpfaac.rpf").substr(kHeaderSize))));
        fault(*description.mutable_resiteminfo(2)->mutable_itempart(1));
        // The partial form is needed because one fault clears a required field.
        const std::string bytes = description.SerializePartialAsString();
        Files files = sound;
        // The header gets the new length, so the refusal comes from the part and not from a wrong
        // size.
        files["rpfaac.rpf"] = makeHeader(bytes.size()) + ObfuscatedData(bytes);
        expectRefusedByBothReaders(files);
    }
}

TEST_F(Package, NoDamagedByteIsFatal) {
    constexpr std::size_t kMagicSize = 8;
    constexpr std::size_t kLengthAt = 40;
    // Without the flag for chunk files everything lies in one file, so the loop also reaches the
    // chunk bytes.
    const std::string package = writePackage(items, {.resType = kResTypeConfigurations}).at("rpfaac.rpf");
    for (std::size_t position = 0; position < package.size(); ++position) {
        std::string damaged = package;
        // Inverting all bits makes sure that the byte really changes.
        damaged[position] = static_cast<char>(~damaged[position]);
        folder.write("rpfaac.rpf", damaged);
        CResPkgLoader loader;
        const std::string item = load(loader, "long");
        // The format has no checksum, so damage to the length, the description or the chunks may go unnoticed.
        if (position < kMagicSize) {
            // From the length onwards either result is accepted; the load only has to return.
            EXPECT_EQ(item, "refused") << position;
        } else if (position < kLengthAt) {
            EXPECT_EQ(item, items.back().bytes) << position << " is not read";
        }
    }
}

TEST(Lzma, DecodesLongStreamsAndThoseThatEndInAMarker) {
    // Noise hardly shrinks and the long run shrinks greatly, so one stream covers both extremes.
    const std::string bytes = noise(70'000) + std::string(130'000, 'x');
    EXPECT_EQ(Uncompress_LZMA(Compress_LZMA(bytes)), bytes);

    // The eight ff bytes in the header mean that the length is unknown, so only the end marker
    // closes the stream. Without its last two bytes the stream is refused, although the whole text
    // comes before them.
    const std::string marked =
        "\x5d\x00\x00\x80\x00\xff\xff\xff\xff\xff\xff\xff\xff"
        "\x00\x34\x19\x49\xee\x8d\xe9\x4f\x7f\x35\xc5\xa3\xff\xff\x78\xa4\x00\x00"s;
    EXPECT_EQ(Uncompress_LZMA(marked), "hello hello hello");
    EXPECT_EQ(Uncompress_LZMA(marked.substr(0, marked.size() - 2)), std::nullopt);
}

class KroPack : public testing::Test {
protected:
    int run(const std::string& source, const std::string& out) {
        // Running inside the folder keeps the paths in messages relative, and the quotes protect
        // spaces in the folder and program names. The source and output names are passed bare.
        std::string command = engine::concat("cd '", folder.path().string(), "' &&");
        for (const std::string& word : Testing::programCommand("kro-pack"))
            command += engine::concat(" '", word, "'");
        command += engine::concat(' ', source, ' ', out, " 2>errors");
        const int status = std::system(command.c_str());
        // system() returns a wait status, from which the exit code has to be taken.
        return WEXITSTATUS(status);
    }

    Files filesIn(const std::string& name) const {
        Files files;
        // The map sorts by file name, so the order in which the folder is listed does not matter.
        for (const auto& entry : fs::directory_iterator(folder.path() / name))
            files[entry.path().filename()] = *engine::files::read(entry.path().string());
        return files;
    }

    // Each run overwrites this file, so it holds the messages of the latest run only.
    std::string errors() const { return *engine::files::read((folder.path() / "errors").string()); }

    Testing::TemporaryFolder folder;
};

TEST_F(KroPack, TheSameInputGivesTheSameFilesWhateverWasThereBefore) {
    folder.write("source/ui/a.json", "{}");
    folder.write("source/art/b.png", noise(100'000));
    ASSERT_EQ(run("source", "first"), 0);
    std::string picture;
    EXPECT_EQ(CResPkgLoader().Load(folder.path() / "first/rpfaab.rpf", "art/b.png", picture), 1);
    EXPECT_EQ(picture, noise(100'000));

    folder.write("source/art/b.png", "small");
    ASSERT_EQ(run("source", "first"), 0);
    // One output folder was used before and the other is new, and one source has a trailing slash;
    // neither may show in the files.
    ASSERT_EQ(run("source/", "second"), 0);
    EXPECT_EQ(filesIn("first"), filesIn("second"));
    EXPECT_THAT(filesIn("first"),
                ElementsAre(Key("rpfaab.0000"), Key("rpfaab.rpf"), Key("rpfaac.0000"), Key("rpfaac.rpf")));
}

TEST_F(KroPack, BadInputIsNamedAndLeavesTheOldPackage) {
    folder.write("source/good.json", "{}");
    ASSERT_EQ(run("source", "out"), 0);
    const Files before = filesIn("out");

    folder.write("source/ui/bad.json", "{\n\"a\": 1,\n\"b\" 2}");
    EXPECT_NE(run("source", "out"), 0);
    // The colon is missing on the third line, which the message has to name.
    EXPECT_THAT(errors(), HasSubstr("source/ui/bad.json:3: "));
    // The good file is packed along with the bad one, yet nothing of the old output may change.
    EXPECT_EQ(filesIn("out"), before);

    EXPECT_NE(run("absent", "out"), 0);
    EXPECT_EQ(errors(), "kro-pack: absent is not a folder\n");
    // Item names ignore case, so these two would be the same item. The test needs a file system
    // that keeps them apart.
    folder.write("twins/a.png", "");
    folder.write("twins/A.png", "");
    EXPECT_NE(run("twins", "out"), 0);
}

}  // namespace
}  // namespace kro::ResPkgMgr
