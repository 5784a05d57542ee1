// The game's save records as the runtime's own classes, for the mono peer: their fields in
// declaration order with the C# types, so that the runtime's binary formatter writes and reads
// the save files exactly as the game's earlier builds did.
//
//   mono Peer.exe records DIR        writes DIR/<record>.net.bin: a player, statistics, remote
//                                    data and achievements record with values in every member,
//                                    and the player record as an older and a newer build of the
//                                    class wrote it (player-older.net.bin, player-newer.net.bin),
//                                    a newer build with members of a class of its own, single and
//                                    in an array (player-seasonpass.net.bin,
//                                    stats-seasonpass.net.bin), and builds that keep m_Coins as
//                                    another type (player-coins-long|double|string.net.bin)
//   mono Peer.exe bench FILE N       reads the player record in FILE, then serialises and
//                                    deserialises it N times each, five rounds, and prints the
//                                    median time per call
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

public class Enums
{
    public enum eJetski { JETSKI_1_SUPER_SLOW = -2, NOT_SET = -1, JETSKI_1 = 0 }
}

public class cSaveDataComponent_Player
{
    [Serializable]
    public class cSaveDataPlayer
    {
        [NonSerialized] public string m_AcknowledgedPayload;
        [NonSerialized] public int m_AcknowledgedNumberOfRaces;
        [NonSerialized] public string m_PayloadIncrement;
        [NonSerialized] public int m_PayloadNumberOfRaces;
        public bool[] m_PlayerSettings;
        public int m_Coins;
        public int m_Gems;
        [NonSerialized] public bool m_bGemsModified;
        public int m_GoldPopupAmount;
        public int m_GemsPopupAmount;
        public Enums.eJetski m_JetskiPopupType;
        public int m_JetskiPopupAmount;
        public string m_ResultCode;
        public int m_raceDistance;
        public float m_originVelocity;
        public int m_Vitalitys;
        [NonSerialized] public bool m_bVitalitysModified;
        public int m_needGems;
        public float m_timeRemain;
        public int m_SprayCans;
        [NonSerialized] public bool m_bSprayCansModified;
        public int[] m_ChestSlotTypes;
        public int[] m_ChestSlotIslands;
        public int m_nJetskiEquipped;
        public long m_MainChestDateBinary;
        public long m_FreeChestDateBinary;
        public long m_RaceChestDateBinary;
        public bool[] m_bIslandOwned;
        public int[] m_nIslandHouseUpgrades;
        public int[] m_nIslandPropsUpgrades;
        public long m_TimeStamp;
        public int m_nIslandSelected;
        public int m_nFlags;
        public int m_nCharacterEquipped;
        public int[,] m_JetskiCustomisationLevel;
        public int[,] m_JetskiCustomisationEquipped;
        public int m_nDefeatedBossesFlags;
        public int m_nRecentDefeatedBoss;
        public bool m_bCTA_CharacterSelect;
        public int m_nFTUEFlags;
        public int m_LastUnlockedCharacter;
        public int m_nBronzeChestLeft;
        public int m_nSilverChestLeft;
        public int m_nGoldenChestLeft;
        public string m_PlayerName;
        public uint m_GameTimeSeconds;
        public int m_nNumberOfRaces;
        public int m_JetskiCardsDeckType;
        public int[] m_JetskiLevel;
        public int[] m_JetskiCardsOwned;
        public int m_DuplicateJetskiCommonCards;
        public int m_DuplicateJetskiRareCards;
        public int m_DuplicateJetskiEpicCards;
        public int m_NewJetskiCommonCards;
        public int m_NewJetskiRareCards;
        public int m_NewJetskiEpicCards;
        public bool m_bShownIntroScene;
        public bool[] m_JetskiViewed;
        public bool[] m_bIslandUnlockShown;
        public int m_AIJetskiLoadoutOffset;
        public int[] m_RaceResults;
        public int[] m_LeagueStandings;
        public int m_CurrentCardIndex;
        public int m_NewJetskiCardIndex;
        public int m_nTitleIslandSelected;
        public int m_DailyPlayDay;
        public long m_NextDailyPlayDate;
        public int m_TrackDifficulty;
        public int m_nNumberOfRaceSuccess;
        public int m_nUnconfirmedPurchasedGems;
        public int m_nLastMainChestEmptyNotificationIndex;
        public int m_nLastMainChestUnlockedNotificationIndex;
        public int m_nLastMainChestWaitingNotificationIndex;
        public int m_nLastFreeChestUnlockedNotificationIndex;
        public int m_nLastFreeChestWaitingNotificationIndex;
        public int m_nLastDefaultReengagmentNotificationIndex;
        public int m_nUnconfirmedPurchasedCoins;
        public float m_MainChestSecondsReduction;
        public int m_NextRaceType;
        public int m_RacesSinceNonNormalRaceType;
        public int[] m_UsedRaceTypes;
        public bool[] m_ViewedRaceTypes;
        public string[] m_PurchasedPacks;
        public int m_FinishesInARow;
        public int m_DNFInARow;
        public string m_WhatsNewVersion;
        public bool[] m_bCharacterOwned;
        public float CoinMultiple { get; set; }
        public int PreviousCoins { get; set; }
        public int[] new_m_ChestSlotIslands;
        public int[] new_m_ChestSlotTypes;
    }
}

public class cSaveDataComponent_Stats
{
    [Serializable]
    public class cSaveDataStats
    {
        public float[] m_TempStats;
        public float[] m_PreviousTempStats;
        public float[] m_SaveStats;
        public int m_RateMeShowCount;
    }
}

public class cSaveDataComponent_RemoteData
{
    [Serializable]
    public class cSaveDataRemoteData
    {
        public string m_AppConfiguration;
        public string m_CDNURLConfiguration;
        public string[] m_CDNConfigurations;
    }
}

// A class of a newer build that the game does not know.
[Serializable]
public class cSeasonPass
{
    public int m_Level;
    public string m_Name;
    public bool[] m_Rewards;

    public cSeasonPass(int level, string name)
    {
        m_Level = level;
        m_Name = name;
        m_Rewards = new bool[] { true, false, level % 2 == 0 };
    }
}

namespace Brakken.SaveData
{
    public class cSaveDataComponent_Achievements
    {
        [Serializable]
        public class cSaveDataAchievements
        {
            public float[] m_AchievementProgressData;
        }
    }
}

namespace Peer
{
    // Resolves every class of a stream in this program, whatever library the stream names, and
    // writes the game's record classes under the game's own library, as its builds did.
    class LocalBinder : SerializationBinder
    {
        public const string GameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

        public override Type BindToType(string assemblyName, string typeName)
        {
            return typeof(LocalBinder).Assembly.GetType(typeName);
        }

        public override void BindToName(Type serializedType, out string assemblyName, out string typeName)
        {
            bool game = serializedType.Assembly == typeof(LocalBinder).Assembly && serializedType.Namespace != "Peer";
            assemblyName = game ? GameLibrary : null;
            typeName = null;
        }
    }

    // Writes a record as another build of its class would: some members left out, some kept as
    // another type (in their place), others added at the end.
    class VersionSurrogate : ISerializationSurrogate
    {
        readonly HashSet<string> m_Left;
        readonly KeyValuePair<string, object>[] m_Added;
        readonly Dictionary<string, object> m_Changed = new Dictionary<string, object>();

        public VersionSurrogate(string[] left, KeyValuePair<string, object>[] added)
            : this(left, added, new KeyValuePair<string, object>[0]) { }

        public VersionSurrogate(string[] left, KeyValuePair<string, object>[] added, KeyValuePair<string, object>[] changed)
        {
            m_Left = new HashSet<string>(left);
            m_Added = added;
            foreach (var c in changed) m_Changed[c.Key] = c.Value;
        }

        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            foreach (MemberInfo m in FormatterServices.GetSerializableMembers(obj.GetType()))
            {
                var f = (FieldInfo)m;
                object changed;
                if (m_Left.Contains(f.Name)) continue;
                if (m_Changed.TryGetValue(f.Name, out changed)) info.AddValue(f.Name, changed, changed.GetType());
                else info.AddValue(f.Name, f.GetValue(obj), f.FieldType);
            }
            foreach (var a in m_Added) info.AddValue(a.Key, a.Value, a.Value.GetType());
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            throw new NotSupportedException();
        }
    }

    static class SaveRecords
    {
        public static BinaryFormatter Formatter()
        {
            var f = new BinaryFormatter();
            f.Binder = new LocalBinder();
            return f;
        }

        static int[] Ints(int n, int start)
        {
            var a = new int[n];
            for (int i = 0; i < n; i++) a[i] = start + i;
            return a;
        }

        static bool[] Bools(int n, int every)
        {
            var a = new bool[n];
            for (int i = 0; i < n; i++) a[i] = i % every == 0;
            return a;
        }

        // A player well into the game: a value of its own in every member.
        public static cSaveDataComponent_Player.cSaveDataPlayer Player()
        {
            var p = new cSaveDataComponent_Player.cSaveDataPlayer();
            p.m_PlayerSettings = Bools(20, 3);
            p.m_Coins = 18250;
            p.m_Gems = 340;
            p.m_GoldPopupAmount = 500;
            p.m_GemsPopupAmount = 20;
            p.m_JetskiPopupType = (Enums.eJetski)11;
            p.m_JetskiPopupAmount = 3;
            p.m_ResultCode = null;
            p.m_raceDistance = 4210;
            p.m_originVelocity = 1.35f;
            p.m_Vitalitys = 14;
            p.m_needGems = 4;
            p.m_timeRemain = 12.5f;
            p.m_SprayCans = 9;
            p.m_ChestSlotTypes = Ints(32, 0);
            p.m_ChestSlotIslands = Ints(32, -1);
            p.m_nJetskiEquipped = 6;
            p.m_MainChestDateBinary = -8585000000000000000L;
            p.m_FreeChestDateBinary = -8584999999000000000L;
            p.m_RaceChestDateBinary = 638500000000000000L;
            p.m_bIslandOwned = Bools(16, 2);
            p.m_nIslandHouseUpgrades = Ints(16, 1);
            p.m_nIslandPropsUpgrades = Ints(16, 2);
            p.m_TimeStamp = -8584000000000000000L;
            p.m_nIslandSelected = 2;
            p.m_nFlags = 7;
            p.m_nCharacterEquipped = 3;
            p.m_JetskiCustomisationLevel = new int[64, 3];
            p.m_JetskiCustomisationEquipped = new int[64, 3];
            for (int i = 0; i < 64; i++)
                for (int j = 0; j < 3; j++)
                {
                    p.m_JetskiCustomisationLevel[i, j] = (i + j) % 5;
                    p.m_JetskiCustomisationEquipped[i, j] = (i * j) % 4;
                }
            p.m_nDefeatedBossesFlags = 0x15;
            p.m_nRecentDefeatedBoss = 4;
            p.m_bCTA_CharacterSelect = true;
            p.m_nFTUEFlags = 0x7FFF;
            p.m_LastUnlockedCharacter = 5;
            p.m_nBronzeChestLeft = 12;
            p.m_nSilverChestLeft = 6;
            p.m_nGoldenChestLeft = 2;
            p.m_PlayerName = "Kai \"the fast\" \u00e9\u4e2d";
            p.m_GameTimeSeconds = 3900000000u;
            p.m_nNumberOfRaces = 412;
            p.m_JetskiCardsDeckType = -1;
            p.m_JetskiLevel = Ints(64, -1);
            p.m_JetskiCardsOwned = Ints(64, 10);
            p.m_DuplicateJetskiCommonCards = 1;
            p.m_DuplicateJetskiRareCards = 2;
            p.m_DuplicateJetskiEpicCards = 3;
            p.m_NewJetskiCommonCards = 4;
            p.m_NewJetskiRareCards = 5;
            p.m_NewJetskiEpicCards = 6;
            p.m_bShownIntroScene = true;
            p.m_JetskiViewed = Bools(64, 4);
            p.m_bIslandUnlockShown = Bools(64, 5);
            p.m_AIJetskiLoadoutOffset = -20;
            p.m_RaceResults = new int[] { 1, 3, 0 };
            p.m_LeagueStandings = Ints(16, -1);
            p.m_CurrentCardIndex = 77;
            p.m_NewJetskiCardIndex = 8;
            p.m_nTitleIslandSelected = 1;
            p.m_DailyPlayDay = 5;
            p.m_NextDailyPlayDate = -8583000000000000000L;
            p.m_TrackDifficulty = 3;
            p.m_nNumberOfRaceSuccess = 300;
            p.m_nUnconfirmedPurchasedGems = 0;
            p.m_nLastMainChestEmptyNotificationIndex = 1;
            p.m_nLastMainChestUnlockedNotificationIndex = 2;
            p.m_nLastMainChestWaitingNotificationIndex = 3;
            p.m_nLastFreeChestUnlockedNotificationIndex = 4;
            p.m_nLastFreeChestWaitingNotificationIndex = 5;
            p.m_nLastDefaultReengagmentNotificationIndex = 6;
            p.m_nUnconfirmedPurchasedCoins = 250;
            p.m_MainChestSecondsReduction = 90.5f;
            p.m_NextRaceType = 2;
            p.m_RacesSinceNonNormalRaceType = 1;
            p.m_UsedRaceTypes = new int[32];
            for (int i = 0; i < 32; i++) p.m_UsedRaceTypes[i] = i < 3 ? i : -1;
            p.m_ViewedRaceTypes = Bools(32, 7);
            p.m_PurchasedPacks = new string[32];
            for (int i = 0; i < 32; i++) p.m_PurchasedPacks[i] = "";
            p.m_PurchasedPacks[0] = "com.brakken.aqua2.upgrade.starter.pack";
            p.m_PurchasedPacks[1] = null;
            p.m_PurchasedPacks[2] = "com.brakken.aqua2.pack_borun";
            p.m_FinishesInARow = 4;
            p.m_DNFInARow = 0;
            p.m_WhatsNewVersion = "4.0.1";
            p.m_bCharacterOwned = Bools(16, 3);
            p.CoinMultiple = 1.75f;
            p.PreviousCoins = 640;
            p.new_m_ChestSlotIslands = Ints(32, -1);
            p.new_m_ChestSlotTypes = Ints(32, 0);
            return p;
        }

        static cSaveDataComponent_Stats.cSaveDataStats Stats()
        {
            var s = new cSaveDataComponent_Stats.cSaveDataStats();
            s.m_TempStats = new float[40];
            s.m_PreviousTempStats = new float[40];
            s.m_SaveStats = new float[40];
            for (int i = 0; i < 40; i++) s.m_SaveStats[i] = i * 1.5f;
            s.m_RateMeShowCount = 2;
            return s;
        }

        static cSaveDataComponent_RemoteData.cSaveDataRemoteData RemoteData()
        {
            var r = new cSaveDataComponent_RemoteData.cSaveDataRemoteData();
            r.m_AppConfiguration = "{\"uSSR\":2}";
            r.m_CDNURLConfiguration = null;
            r.m_CDNConfigurations = new string[10];
            r.m_CDNConfigurations[8] = "[{\"d\":1,\"rs\":[{\"c\":\"COINS\",\"a\":100}]}]";
            r.m_CDNConfigurations[9] = "";
            return r;
        }

        static Brakken.SaveData.cSaveDataComponent_Achievements.cSaveDataAchievements Achievements()
        {
            var a = new Brakken.SaveData.cSaveDataComponent_Achievements.cSaveDataAchievements();
            a.m_AchievementProgressData = new float[128];
            a.m_AchievementProgressData[1] = 40f;
            return a;
        }

        static void Write(string path, object graph, BinaryFormatter formatter)
        {
            using (var file = File.Create(path)) formatter.Serialize(file, graph);
        }

        static KeyValuePair<string, object> Member(string name, object value)
        {
            return new KeyValuePair<string, object>(name, value);
        }

        static void WriteVersion(string path, string[] left, KeyValuePair<string, object>[] added)
        {
            WriteVersion(path, left, added, new KeyValuePair<string, object>[0]);
        }

        static void WriteVersion(string path, string[] left, KeyValuePair<string, object>[] added,
                                 KeyValuePair<string, object>[] changed)
        {
            var selector = new SurrogateSelector();
            selector.AddSurrogate(typeof(cSaveDataComponent_Player.cSaveDataPlayer),
                                  new StreamingContext(StreamingContextStates.All), new VersionSurrogate(left, added, changed));
            var formatter = Formatter();
            formatter.SurrogateSelector = selector;
            var p = Player();
            // The build before 32 chest slots kept 16.
            if (Array.IndexOf(left, "new_m_ChestSlotTypes") >= 0)
            {
                p.m_ChestSlotTypes = Ints(16, 0);
                p.m_ChestSlotIslands = Ints(16, -1);
            }
            Write(path, p, formatter);
        }

        public static void WriteAll(string dir)
        {
            var f = Formatter();
            Write(Path.Combine(dir, "player.net.bin"), Player(), f);
            Write(Path.Combine(dir, "stats.net.bin"), Stats(), f);
            Write(Path.Combine(dir, "remotedata.net.bin"), RemoteData(), f);
            Write(Path.Combine(dir, "achievements.net.bin"), Achievements(), f);
            // An older build: without the members the later builds added.
            WriteVersion(Path.Combine(dir, "player-older.net.bin"),
                         new string[] { "m_LeagueStandings", "m_UsedRaceTypes", "m_ViewedRaceTypes", "m_PurchasedPacks",
                                        "m_FinishesInARow", "m_DNFInARow", "m_WhatsNewVersion", "m_bCharacterOwned",
                                        "<CoinMultiple>k__BackingField", "<PreviousCoins>k__BackingField",
                                        "new_m_ChestSlotIslands", "new_m_ChestSlotTypes" },
                         new KeyValuePair<string, object>[0]);
            // A newer build: every member, and three the game does not know yet.
            WriteVersion(Path.Combine(dir, "player-newer.net.bin"), new string[0],
                         new KeyValuePair<string, object>[] {
                             new KeyValuePair<string, object>("m_SeasonPassLevel", 12),
                             new KeyValuePair<string, object>("m_SeasonPassName", "summer"),
                             new KeyValuePair<string, object>("m_SeasonPassRewards", new bool[] { true, false, true }) });
            // A newer build with a member of a class of its own and an array of them.
            var seasonPass = new KeyValuePair<string, object>[] {
                Member("m_SeasonPass", new cSeasonPass(12, "summer")),
                Member("m_SeasonPasses", new cSeasonPass[] { new cSeasonPass(3, "spring"), null, new cSeasonPass(4, "autumn") }) };
            WriteVersion(Path.Combine(dir, "player-seasonpass.net.bin"), new string[0], seasonPass);
            var statsSelector = new SurrogateSelector();
            statsSelector.AddSurrogate(typeof(cSaveDataComponent_Stats.cSaveDataStats),
                                       new StreamingContext(StreamingContextStates.All), new VersionSurrogate(new string[0], seasonPass));
            var statsFormatter = Formatter();
            statsFormatter.SurrogateSelector = statsSelector;
            Write(Path.Combine(dir, "stats-seasonpass.net.bin"), Stats(), statsFormatter);
            // Builds that kept the coins as another type.
            WriteVersion(Path.Combine(dir, "player-coins-long.net.bin"), new string[0], new KeyValuePair<string, object>[0],
                         new KeyValuePair<string, object>[] { Member("m_Coins", 18250L) });
            WriteVersion(Path.Combine(dir, "player-coins-double.net.bin"), new string[0], new KeyValuePair<string, object>[0],
                         new KeyValuePair<string, object>[] { Member("m_Coins", 18250.0) });
            WriteVersion(Path.Combine(dir, "player-coins-string.net.bin"), new string[0], new KeyValuePair<string, object>[0],
                         new KeyValuePair<string, object>[] { Member("m_Coins", "18250") });
        }

        // Times the runtime's formatter on the player record of `file`: serialise and deserialise,
        // `n` times each, after a warm-up. Prints "serialize_ns=<per call> deserialize_ns=<per call> bytes=<size>".
        public static void Bench(string file, int n)
        {
            var formatter = Formatter();
            object record;
            using (var stream = File.OpenRead(file)) record = formatter.Deserialize(stream);
            var buffer = new MemoryStream(1 << 16);
            for (int i = 0; i < Math.Max(n / 10, 10); i++)
            {
                buffer.SetLength(0);
                formatter.Serialize(buffer, record);
                buffer.Position = 0;
                formatter.Deserialize(buffer);
            }
            // The median of five rounds of n calls each, so that one slow round on a busy machine
            // does not set the figure.
            const int rounds = 5;
            var serializeRounds = new double[rounds];
            var deserializeRounds = new double[rounds];
            byte[] bytes = null;
            for (int r = 0; r < rounds; r++)
            {
                var watch = Stopwatch.StartNew();
                for (int i = 0; i < n; i++)
                {
                    buffer.SetLength(0);
                    formatter.Serialize(buffer, record);
                }
                serializeRounds[r] = watch.Elapsed.TotalMilliseconds * 1e6 / n;
                bytes = buffer.ToArray();
                watch.Restart();
                for (int i = 0; i < n; i++)
                {
                    using (var input = new MemoryStream(bytes, false)) formatter.Deserialize(input);
                }
                deserializeRounds[r] = watch.Elapsed.TotalMilliseconds * 1e6 / n;
            }
            Array.Sort(serializeRounds);
            Array.Sort(deserializeRounds);
            double serialize = serializeRounds[rounds / 2];
            double deserialize = deserializeRounds[rounds / 2];
            Console.WriteLine("serialize_ns=" + serialize.ToString("F0", System.Globalization.CultureInfo.InvariantCulture) +
                              " deserialize_ns=" + deserialize.ToString("F0", System.Globalization.CultureInfo.InvariantCulture) +
                              " bytes=" + bytes.Length);
        }
    }
}
