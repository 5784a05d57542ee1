// The whole update flow against the loopback server: the check, the download into the staging
// folder, the library's check, the installation, and the ways each can fail.
#include <gtest/gtest.h>

#include "engine/objects/Application.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateController.h"
#include "update/controller/UpdateSettings.h"

namespace update_test {
namespace {

const std::string kCommon = "texture/ui/common";
const std::string kMesh = "mesh";
const std::string kMaterials = "materials/common";

class UpdateFlowTest : public UpdateFixture {
protected:
    // Shipped: version 1.0 with the old library and three bundles. Published: version 1.1, in
    // which two bundles changed (1000 and 3000 bytes) and the library is new (5000 bytes).
    void SetUp() override {
        // Each test gets a fresh fixture object, so the appends to m_NewLibrary below start from
        // an empty string.
        UpdateFixture::SetUp();
        m_OldLibrary = std::string(4000, 'o');
        // The letters repeat every 26 bytes, so a continuation at the wrong offset shows up in the
        // content. Byte 2000 is 'Y' (2000 % 26 = 24), where a file begun afresh at that point
        // would hold 'A'.
        for (int i = 0; i < 5000; ++i) m_NewLibrary += static_cast<char>('A' + i % 26);
        m_Common = BundleOfSize("common-1.1", 1000);
        m_MeshNew = BundleOfSize("mesh-1.1", 3000);
        m_MaterialsBundle = BundleOfSize("materials", 900);
        Ship("StreamingAssets", ManifestBundle({{kCommon, BundleOfSize("common-1.0", 700)},
                                                {kMesh, BundleOfSize("mesh-1.0", 800)},
                                                {kMaterials, m_MaterialsBundle}}));
        // The shipped files repeat the arguments used for the shipped manifest. The bytes must be
        // the same both times, or the manifest's hashes would not describe the files beside it.
        Ship(kCommon, BundleOfSize("common-1.0", 700));
        Ship(kMesh, BundleOfSize("mesh-1.0", 800));
        Ship(kMaterials, m_MaterialsBundle);
        // The format is the version, a comma, the MD5 of the library in place and a newline. The
        // installed "ver" is compared with the same layout further down.
        Ship("ver", "1.0," + Md5Hex(m_OldLibrary) + "\n");
        WriteFile(Library(), m_OldLibrary);
        // The materials bundle goes out with the bytes it shipped with, so a correct comparison
        // leaves it out of each download list. The order of this list is also the order in which
        // the tests read the bundle table and the assets to download.
        PublishBundles({{kCommon, m_Common}, {kMesh, m_MeshNew}, {kMaterials, m_MaterialsBundle}});
        // The second argument comes back from the check as mType. The MD5 must be that of the
        // library published on the next line, unless a test wants a mismatch.
        PublishVersion("1.1", "0", Md5Hex(m_NewLibrary));
        PublishLibrary(m_NewLibrary);
        // The run starts here, but the check does not. A test can therefore still write to T or P,
        // or publish something else, before it calls Check(), and the check will see it.
        StartRun();
    }

    // Publishes the manifest together with the bodies it describes, so the hashes match. A test
    // that needs a missing or altered bundle calls Publish() for one of the two alone.
    void PublishBundles(const std::vector<std::pair<std::string, std::string>>& bundles) {
        Publish("StreamingAssets", ManifestBundle(bundles));
        for (const auto& [name, bytes] : bundles) Publish(name, bytes);
    }

    // The partial is named after the MD5 of the published library, so a partial of one library is
    // not continued with the bytes of another.
    std::filesystem::path LibraryPartial() const { return T() / (Md5Hex(m_NewLibrary) + ".tmp"); }

    // A failed ASSERT in a helper returns from the helper alone and the test goes on. That is why
    // the tests assert the size of checkEnds before they read its first element.
    void Check() {
        m_Update->StartUpdateCheck();
        ASSERT_TRUE(RunUntilEnded());
    }
    void Accept() {
        // Drops what the check recorded, so that the wait below ends on the result of the download
        // and TheFailure() reports this attempt. An onProgress callback set before the call stays
        // in force.
        ResetUpdater();
        m_Update->StartUpdateSource();
        ASSERT_TRUE(RunUntilEnded());
    }
    // The ranges of the library's GETs, in order.
    std::vector<std::string> LibraryRanges() const {
        // HEAD requests for the library's size are left out, so the list holds one entry for each
        // attempt to transfer its body.
        std::vector<std::string> ranges;
        for (const Logged& r : Requests())
            if (r.method == "GET" && r.path == "/files/" + UpdateController::DllName()) ranges.push_back(r.range);
        return ranges;
    }
    const RecordingUpdater::Fail& TheFailure() const {
        static const RecordingUpdater::Fail none{ECode::None, "<none>"};
        return m_Updater->fails.empty() ? none : m_Updater->fails.front();
    }

    std::string m_OldLibrary;
    std::string m_NewLibrary;
    std::string m_Common;
    std::string m_MeshNew;
    std::string m_MaterialsBundle;
};

TEST_F(UpdateFlowTest, TheCheckCountsTheChangedBundlesAndWhatTheLibraryStillNeeds) {
    // The partial holds the first 2000 of the 5000 bytes, which leaves 3000 to fetch.
    WriteFile(LibraryPartial(), m_NewLibrary.substr(0, 2000));
    Check();
    ASSERT_EQ(m_Updater->checkEnds.size(), 1u) << TheFailure().msg;
    const auto& end = m_Updater->checkEnds[0];
    EXPECT_EQ(end.verCode, "1.1");
    // Two bundles and the library. AssetsToDownload() below lists the bundles alone.
    EXPECT_EQ(end.totalAmount, 3);
    EXPECT_EQ(end.totalSize, 7000);  // 1000 + 3000 + the 3000 the partial library lacks
    EXPECT_EQ(end.mType, "0");
    EXPECT_EQ(m_Update->GetCurUpdateState(), UpdateState::CheckEnd);
    EXPECT_EQ(m_Update->Controller().AssetsToDownload(), (std::vector<std::string>{kCommon, kMesh}));
    EXPECT_EQ(Gets(kCommon) + Gets(kMesh) + Gets(UpdateController::DllName()), 0);  // sizes come from HEAD
}

TEST_F(UpdateFlowTest, AnAcceptedUpdateIsStagedCheckedPlacedAndInstalled) {
    WriteFile(LibraryPartial(), m_NewLibrary.substr(0, 2000));
    // The totals must come out the same with the mesh served in this mode: the 7000 bytes asserted
    // below include its 3000.
    SetServe(kMesh, Serve::NoLength);
    Check();
    bool sawStaging = false;
    m_Updater->onProgress = [&](std::int32_t count, std::int64_t size) {
        // A count of 2 means that both bundles are finished, which is the one moment when the
        // staging is complete and the library is not. The flag makes the checks run once, though
        // progress may be reported many times with that count.
        if (count != 2 || sawStaging) return;
        // The library is arriving: the bundles wait in T, flagged; the old library is in place.
        sawStaging = true;
        EXPECT_EQ(ReadFile(T() / kCommon), m_Common);
        EXPECT_EQ(ReadFile(T() / kMesh), m_MeshNew);
        EXPECT_EQ(InstallReady(), 1);
        EXPECT_EQ(ReadFile(Library()), m_OldLibrary);
    };
    Accept();
    EXPECT_TRUE(sawStaging);
    ASSERT_EQ(m_Updater->completes, 1) << TheFailure().msg;
    EXPECT_EQ(m_Update->GetCurUpdateState(), UpdateState::Complete);
    // The count ends at the two bundles, while the check announced 3 with the library. The size
    // does include the library: 1000 + 3000 + the remaining 3000.
    EXPECT_EQ(m_Updater->lastAmount, 2);
    EXPECT_EQ(m_Updater->lastSize, 7000);
    // The library continued from its partial, passed its checks and was placed; "ver" says so.
    EXPECT_EQ(LibraryRanges(), (std::vector<std::string>{"bytes=2000-"}));
    EXPECT_EQ(ReadFile(Library()), m_NewLibrary);
    EXPECT_FALSE(std::filesystem::exists(LibraryPartial()));
    EXPECT_EQ(ReadFile(P() / "ver"), "1.1," + Md5Hex(m_NewLibrary) + "\n");
    // The completion installed the staging into P and built the table on P's manifest.
    EXPECT_EQ(ReadFile(P() / kCommon), m_Common);
    EXPECT_EQ(ReadFile(P() / kMesh), m_MeshNew);
    EXPECT_TRUE(std::filesystem::exists(P() / "StreamingAssets"));
    EXPECT_FALSE(std::filesystem::exists(T() / kCommon));
    EXPECT_EQ(InstallReady(), 0);
    const auto& table = m_Manager->allBundleInfo();
    // The table follows the manifest: common, mesh, materials.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[0].isPersistent);
    EXPECT_TRUE(table[1].isPersistent);
    EXPECT_FALSE(table[2].isPersistent);  // unchanged: read from S
}

TEST_F(UpdateFlowTest, TheNextStartInstallsWhatAnInterruptedRunStaged) {
    // The library comes after the bundles, so holding its reply stops the run when both bundles
    // are staged and the install flag is already up.
    SetServe(UpdateController::DllName(), Serve::StallHalfway);
    Check();
    // Accept() does not fit here, because it waits for an end and this run is killed before it
    // reaches one. The held reply is the signal to go on.
    m_Update->StartUpdateSource();
    ASSERT_TRUE(RunUntil([this] { return m_Server.HeldCount() > 0; }));
    EXPECT_EQ(InstallReady(), 1);
    KillRun();  // the app is killed while the library arrives

    SetServe(UpdateController::DllName(), Serve::Normal);
    StartRun();
    Check();
    ASSERT_EQ(m_Updater->checkEnds.size(), 1u) << TheFailure().msg;
    // The staged bundles match the staged manifest: only the rest of the library is left.
    const std::int64_t partial = std::filesystem::file_size(LibraryPartial());
    EXPECT_EQ(m_Updater->checkEnds[0].totalAmount, 1);
    // The rest is computed from the partial's real length, so the test does not depend on how much
    // was written before the kill. With 2500 bytes on disk, 2500 would be left.
    EXPECT_EQ(m_Updater->checkEnds[0].totalSize, 5000 - partial);
    // The request log spans both runs, so a count of 1 is the fetch of the first run and shows
    // that the second fetched nothing again.
    EXPECT_EQ(Gets(kCommon), 1);
    EXPECT_EQ(Gets(kMesh), 1);

    bool declined = false;
    // Declining the rest of the update still installs the bundles already staged. The answer comes
    // through the callback, so frames have to run until it arrives.
    m_Update->OnCancleUpdateInit([&declined] { declined = true; });
    ASSERT_TRUE(RunUntil([&declined] { return declined; }));
    EXPECT_EQ(ReadFile(P() / kCommon), m_Common);
    EXPECT_EQ(ReadFile(P() / kMesh), m_MeshNew);
    EXPECT_FALSE(std::filesystem::exists(T() / kCommon));
    EXPECT_TRUE(std::filesystem::exists(LibraryPartial()));  // a partial download stays to be continued
    EXPECT_EQ(InstallReady(), 0);
    EXPECT_EQ(m_Manager->allBundleInfo().size(), 3u);
    // "ver" names the version installed, with the library actually in place.
    EXPECT_EQ(ReadFile(P() / "ver"), "1.1," + Md5Hex(m_OldLibrary) + "\n");
}

TEST_F(UpdateFlowTest, AStagedBundleIsSkippedOnlyWhenItsBytesMatchTheManifest) {
    // The staged manifest already lists the new mesh, so it promises a file that the folder does
    // not hold. Trusting the manifest alone would skip the mesh.
    WriteFile(T() / "StreamingAssets", ManifestBundle({{kCommon, m_Common}, {kMesh, m_MeshNew}, {kMaterials, m_MaterialsBundle}}));
    WriteFile(T() / kCommon, m_Common);                        // staged whole by an interrupted run
    // It has the same 3000 bytes in length as the published mesh, so a comparison by size would
    // accept it and the hash has to tell them apart.
    WriteFile(T() / kMesh, BundleOfSize("mesh-older", 3000));  // left from an older staging
    Check();
    ASSERT_EQ(m_Updater->checkEnds.size(), 1u) << TheFailure().msg;
    EXPECT_EQ(m_Update->Controller().AssetsToDownload(), (std::vector<std::string>{kMesh}));
    // The mesh and the library are left; the staged common bundle adds neither to the count nor to
    // the size.
    EXPECT_EQ(m_Updater->checkEnds[0].totalAmount, 2);
    EXPECT_EQ(m_Updater->checkEnds[0].totalSize, 3000 + 5000);
}

TEST_F(UpdateFlowTest, ASizeTheServerDoesNotGiveFailsTheCheck) {
    // The manifest lists a bundle the server does not have: its HEAD answers 404.
    Publish("StreamingAssets", ManifestBundle({{kCommon, m_Common}, {"prefab/absent", "absent"}}));
    Check();
    EXPECT_EQ(TheFailure().code, ECode::GetRemoteSizeFail);
    EXPECT_EQ(TheFailure().msg, "get remote source bundle size fail");
    EXPECT_EQ(m_Update->GetCurUpdateState(), UpdateState::Fail);

    // The manifest now lists a bundle that the server has, so the check gets past the bundle sizes
    // and the failure can come from the library's HEAD.
    PublishBundles({{kCommon, m_Common}});
    Unpublish(UpdateController::DllName());
    ResetUpdater();
    Check();
    EXPECT_EQ(TheFailure().code, ECode::GetRemoteSizeFail);
    EXPECT_EQ(TheFailure().msg, "get remote source dll size fail");
}

TEST_F(UpdateFlowTest, AMissingBundleStopsTheDownloadBeforeTheNext) {
    const std::string third = "prefab/dialog/vivo";
    // The new bundle comes after the mesh in the manifest, and the download follows that order, so
    // it is the one that must not be requested once the mesh has failed.
    PublishBundles({{kCommon, m_Common}, {kMesh, m_MeshNew}, {kMaterials, m_MaterialsBundle}, {third, BundleOfSize("vivo", 500)}});
    // The check below still ends well, so the size query for the mesh is answered in this mode and
    // the failure appears with the GET.
    SetServe(kMesh, Serve::NotFound);
    Check();
    ASSERT_EQ(m_Updater->checkEnds.size(), 1u) << TheFailure().msg;
    // Common, mesh, the new bundle and the library; materials is unchanged.
    EXPECT_EQ(m_Updater->checkEnds[0].totalAmount, 4);
    Accept();
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    EXPECT_EQ(TheFailure().msg, "404:HTTP error 404");
    EXPECT_EQ(m_Update->GetCurUpdateState(), UpdateState::Fail);
    EXPECT_EQ(Gets(third), 0);
    // The flag marks a complete staging. Raised here, it would let the next start install common
    // without the mesh it was published with.
    EXPECT_EQ(InstallReady(), 0);
    EXPECT_EQ(ReadFile(T() / kCommon), m_Common);  // finished before the failure: kept for the next attempt
    EXPECT_EQ(ReadFile(T() / (kMesh + ".tmp")), "");  // the error page was not written
    EXPECT_EQ(m_Updater->completes, 0);
}

TEST_F(UpdateFlowTest, ADownloadThatStallsOrDoesNotMatchItsHashFails) {
    // The limit is lowered before the download starts, so that the stall is noticed after a
    // second.
    UpdateSettings::SetDownloadStallLimitForTests(std::chrono::seconds(1));
    SetServe(kMesh, Serve::StallHalfway);
    Check();
    Accept();
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    EXPECT_NE(TheFailure().msg.find("timeout"), std::string::npos) << TheFailure().msg;
    m_Server.Release();

    // A bundle whose bytes are not the ones the manifest lists is deleted.
    Publish(kMesh, BundleOfSize("mesh-tampered", 3000));
    ResetUpdater();
    // There is no new check: the download starts again from the failed state with the list that
    // the earlier check made.
    m_Update->StartUpdateSource();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    EXPECT_EQ(TheFailure().msg, "206:the bundle mesh does not match its manifest hash");
    // Neither the finished name nor the partial may remain, or a later attempt could take the
    // wrong bytes for a staged bundle or continue from them.
    EXPECT_FALSE(std::filesystem::exists(T() / kMesh));
    EXPECT_FALSE(std::filesystem::exists(T() / (kMesh + ".tmp")));
    EXPECT_EQ(InstallReady(), 0);
}

TEST_F(UpdateFlowTest, ALibraryWithABadSignatureIsDeletedAndTheOldOneStays) {
    // The bytes are still those whose MD5 is published, so the MD5 test passes and the signature
    // alone refuses the library.
    PublishLibrary(m_NewLibrary, false);
    Check();
    Accept();
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    EXPECT_EQ(TheFailure().msg, "206:the library's signature does not check");
    // A complete file that fails its checks is deleted, unlike a transfer that was cut off, which
    // is kept. Continuing it could not repair it.
    EXPECT_FALSE(std::filesystem::exists(LibraryPartial()));
    EXPECT_EQ(ReadFile(Library()), m_OldLibrary);
    // No "ver" in P means that version 1.1 was not recorded, so the shipped "ver" still describes
    // the library in place.
    EXPECT_FALSE(std::filesystem::exists(P() / "ver"));
}

TEST_F(UpdateFlowTest, ALibraryWithAnotherMd5IsDeletedAndTheOldOneStays) {
    const std::string published = Md5Hex("another library");
    PublishVersion("1.1", "0", published);
    Check();
    Accept();
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    // rfind with position 0 tests whether the message starts with this text; the published hash
    // that follows it is not compared.
    EXPECT_EQ(TheFailure().msg.rfind("206:the library's MD5 " + Md5Hex(m_NewLibrary) + " is not the published", 0), 0u)
        << TheFailure().msg;
    // The partial carries the published hash in its name, not the hash of the bytes received, so
    // LibraryPartial() would look at the wrong file here.
    EXPECT_FALSE(std::filesystem::exists(T() / (published + ".tmp")));
    EXPECT_EQ(ReadFile(Library()), m_OldLibrary);
}

TEST_F(UpdateFlowTest, ALibraryClosedHalfwayIsContinuedOnTheNextAttempt) {
    SetServe(UpdateController::DllName(), Serve::CloseHalfway);
    Check();
    Accept();
    EXPECT_EQ(TheFailure().code, ECode::DownloadAssetBundleFail);
    EXPECT_EQ(TheFailure().msg, "206:transfer closed with 2500 bytes remaining to read");
    // Half of 5000 bytes arrived and stays under the partial's name, where the next attempt looks
    // for it.
    EXPECT_EQ(std::filesystem::file_size(LibraryPartial()), 2500u);
    EXPECT_EQ(ReadFile(Library()), m_OldLibrary);

    SetServe(UpdateController::DllName(), Serve::Normal);
    Accept();
    ASSERT_EQ(m_Updater->completes, 1) << TheFailure().msg;
    // A first attempt without a partial also asks for a range, starting at 0. The second starts at
    // the length of the partial, 2500.
    EXPECT_EQ(LibraryRanges(), (std::vector<std::string>{"bytes=0-", "bytes=2500-"}));
    EXPECT_EQ(ReadFile(Library()), m_NewLibrary);
}

TEST_F(UpdateFlowTest, UnsafeNamesFromTheServerAreRefusedBeforeAnythingIsWritten) {
    // One name climbs out at once, one is absolute, and one starts inside and then climbs:
    // "a/../../x" goes down one folder and up two.
    for (const std::string name : {"../x", "/etc/x", "a/../../x"}) {
        ResetUpdater();
        PublishBundles({{kCommon, m_Common}, {name, BundleOfSize("escape", 600)}});
        Check();
        EXPECT_EQ(TheFailure().code, ECode::RemoteManifestConnectError) << name;
        EXPECT_NE(TheFailure().msg.find("cann't get remote assetbundle manifest: the name \"" + name + "\""), std::string::npos)
            << TheFailure().msg;
    }
    for (const Logged& request : Requests()) EXPECT_EQ(request.path.find("escape"), std::string::npos);
    // This is where "../x" would land if it were joined to P.
    EXPECT_FALSE(std::filesystem::exists(P().parent_path() / "x"));
    // The staging folder itself must not exist: the names are refused before it is created.
    EXPECT_FALSE(std::filesystem::exists(T()));

    // The library hash of the remote "ver" names a file in T: it is refused the same way.
    PublishBundles({{kCommon, m_Common}});
    // The hash becomes part of the partial library's file name, so unchecked it would place
    // "x.tmp" three folders above T.
    Publish("ver", "1.1,../../../x\n");
    ResetUpdater();
    Check();
    EXPECT_EQ(TheFailure().code, ECode::RemoteConfigConnectError);
    EXPECT_EQ(TheFailure().msg,
              "cann't connect to remote source server，the library hash of the remote ver is not 32 hexadecimal digits: "
              "\"../../../x\"");
}

TEST_F(UpdateFlowTest, UpdatesSwitchedOffOrNoNetworkSendNothing) {
    for (bool switchedOff : {true, false}) {
        ResetUpdater();
        // Switched off as in this edition, with the network there; or switched on without network.
        UpdateManager::SetDisableUpdateForTests(switchedOff);
        engine::Application::SetInternetReachability(switchedOff ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                                 : engine::NetworkReachability::NotReachable);
        Check();
        ASSERT_EQ(m_Updater->checkEnds.size(), 1u);
        // Version "0.0" with nothing to fetch is reported as a check that ended, not as a failure,
        // so the caller goes on as if the app were up to date.
        EXPECT_EQ(m_Updater->checkEnds[0].verCode, "0.0");
        EXPECT_EQ(m_Updater->checkEnds[0].totalAmount, 0);
        EXPECT_EQ(m_Updater->checkEnds[0].totalSize, 0);
        EXPECT_EQ(m_Updater->checkEnds[0].mType, "0");
        EXPECT_EQ(m_Update->GetCurUpdateState(), UpdateState::CheckEnd);
        if (!switchedOff) continue;
        // No table: set loads answer at once and every lookup misses.
        std::vector<std::string> wanted{kCommon, kMesh};
        bool loaded = false;
        m_Manager->LoadDynamicABundles(wanted, [&loaded](bool ok) { loaded = ok; });
        // No frames run between the call and this line, so the callback has to be called inside
        // LoadDynamicABundles().
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(m_Manager->allBundleInfo().empty());
        EXPECT_FALSE(m_Manager->FindResourceByAll(kCommon));
        EXPECT_FALSE(m_Manager->LoadResource<engine::TextAsset>(kCommon, "data"));
    }
    // The count covers both passes of the loop.
    EXPECT_EQ(RequestCount(), 0);
}

TEST_F(UpdateFlowTest, TheSameVersionFetchesNoManifestAndDroppedBundlesGoButShippedOnesStay) {
    PublishVersion("1.0", "1", Md5Hex(m_OldLibrary));
    Check();
    ASSERT_EQ(m_Updater->checkEnds.size(), 1u);
    EXPECT_EQ(m_Updater->checkEnds[0].verCode, "1.0");
    // The published common and mesh differ from the shipped ones, yet nothing is due: with equal
    // versions the bundles are not compared at all.
    EXPECT_EQ(m_Updater->checkEnds[0].totalSize, 0);
    EXPECT_EQ(m_Updater->checkEnds[0].mType, "1");
    EXPECT_EQ(Gets("StreamingAssets"), 0);

    // An installed update listed a bundle the new one drops, and one that the app ships.
    const std::string dropped = "prefab/mainui/oppo";
    // The manifest in P stands for the installed update. The check compares it with the remote
    // manifest to find what has been dropped.
    WriteFile(P() / "StreamingAssets",
              ManifestBundle({{kCommon, BundleOfSize("common-1.0", 700)}, {kMaterials, m_MaterialsBundle}, {dropped, "old"}}));
    WriteFile(P() / dropped, "old");
    WriteFile(P() / kMaterials, m_MaterialsBundle);
    PublishBundles({{kCommon, m_Common}});
    // The library's hash is the one in place, so common is all there is to download.
    PublishVersion("1.1", "0", Md5Hex(m_OldLibrary));
    ResetUpdater();
    Check();
    // Materials is missing from the new manifest as well, but it is left out of the list because
    // the app ships it.
    EXPECT_EQ(m_Update->Controller().AssetsToRemove(), (std::vector<std::string>{dropped}));
    Accept();
    ASSERT_EQ(m_Updater->completes, 1) << TheFailure().msg;
    EXPECT_FALSE(std::filesystem::exists(P() / dropped));
    EXPECT_TRUE(std::filesystem::exists(P() / kMaterials));
}

}  // namespace
}  // namespace update_test
