// Reference peer for the MS-NRBF tests: the runtime's own binary formatter writes the
// test graphs and reads back the streams our writer produced.
//
//   mono Peer.exe write DIR   writes DIR/<case>.net.bin and DIR/<case>.net.txt for every case
//   mono Peer.exe read DIR    reads every DIR/<case>.ours.bin and writes DIR/<case>.ours.txt
//                             (classes are resolved in this program, whatever library a stream names)
//   (the game's save records: see SaveRecords.cs)
//
// The .txt files hold a canonical dump of the graph (see Dump below); the C++ tests
// produce the same dump from their Value graphs.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Peer
{
    public enum eJetski { NOT_SET = -1, JETSKI_1 = 0, JETSKI_2 = 1, JETSKI_3 = 2 }

    [Serializable]
    public struct sPoint
    {
        public float x;
        public float y;
    }

    [Serializable]
    public class cChild
    {
        public int m_Id;
        public string m_Name;
        public float m_Value;
    }

    [Serializable]
    public class cEmpty
    {
    }

    [Serializable]
    public class cRecord
    {
        public int m_Coins;
        public float m_Speed;
        public bool m_Flag;
        public long m_Date;
        public uint m_Time;
        public string m_Name;
        public string m_Alias;
        public string m_Copy;
        public string m_EmptyText;
        public string m_NullText;
        public string m_Unicode;
        public bool[] m_Settings;
        public int[] m_Levels;
        public int[] m_NoLevels;
        public int[] m_NullLevels;
        public string[] m_Packs;
        public int[,] m_Custom;
        public cChild m_Child;
        public cChild m_Child2;
        public cChild m_NullChild;
        public double m_Double;
        public short m_Short;
        public byte m_Byte;
        public sbyte m_SByte;
        public ushort m_UShort;
        public ulong m_ULong;
        public char m_Char;
        public DateTime m_When;
        public decimal m_Money;
        public TimeSpan m_Span;
        public object m_Boxed;
        public object m_BoxedText;
        public eJetski m_Enum;
        public sPoint m_Point;
        public object[] m_Objects;
        public cChild[] m_Children;
        public int[][] m_Jagged;
        public float[] m_Big;
        public long[] m_Longs;
        public char[] m_Chars;
    }

    public class cOuter
    {
        [Serializable]
        public class cInner
        {
            public bool[] m_PlayerSettings;
            public int m_Coins;
            public int m_Gems;
            public int m_JetskiPopupType;
            public string m_ResultCode;
            public float m_originVelocity;
            public int m_Vitalitys;
            public int[] m_ChestSlotTypes;
            public long m_MainChestDateBinary;
            public int[,] m_JetskiCustomisationLevel;
            public int[,] m_JetskiCustomisationEquipped;
            public string m_PlayerName;
            public uint m_GameTimeSeconds;
            public int[] m_JetskiLevel;
            public string[] m_PurchasedPacks;
            public string m_WhatsNewVersion;
            public float CoinMultiple { get; set; }
            public int PreviousCoins { get; set; }
            public int[] new_m_ChestSlotIslands;
        }
    }

    [Serializable]
    public class cNulls
    {
        public object[] m_One;
        public object[] m_Three;
        public object[] m_Many;
        public string[] m_Strings;
        public cChild[] m_Children;
    }

    [Serializable]
    public class cShared
    {
        public cChild m_A;
        public cChild m_B;
        public int[] m_X;
        public int[] m_Y;
        public string m_S;
        public object m_O;
        public cShared m_Next;
    }

    [Serializable]
    public class cGap
    {
        public string m_A;
        public int[] m_Arr;
        public string m_B;
        public string m_C;
        public string m_D;
        public cChild m_Child;
        public string m_E;
    }

    class ReferenceComparer : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    static class Program
    {
        static readonly string[] Cases = { "record", "player", "empty", "strings", "nulls", "shared", "idgap", "rootstring" };

        static int Main(string[] args)
        {
            if (args.Length == 3 && args[0] == "bench")
            {
                SaveRecords.Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
                return 0;
            }
            if (args.Length != 2) { Console.Error.WriteLine("usage: Peer.exe write|read|records DIR | bench FILE N"); return 2; }
            string dir = args[1];
            if (args[0] == "records")
            {
                SaveRecords.WriteAll(dir);
                foreach (string name in new[] { "player", "stats", "remotedata", "achievements" })
                {
                    string file = Path.Combine(dir, name + ".net.bin");
                    using (var stream = File.OpenRead(file))
                        File.WriteAllText(Path.Combine(dir, name + ".net.txt"), DumpText(SaveRecords.Formatter().Deserialize(stream)));
                }
                return 0;
            }
            if (args[0] == "write")
            {
                foreach (string name in Cases)
                {
                    object graph = Build(name);
                    var formatter = new BinaryFormatter();
                    using (var file = File.Create(Path.Combine(dir, name + ".net.bin")))
                        formatter.Serialize(file, graph);
                    File.WriteAllText(Path.Combine(dir, name + ".net.txt"), DumpText(graph));
                }
                return 0;
            }
            if (args[0] == "read")
            {
                foreach (string file in Directory.GetFiles(dir, "*.ours.bin"))
                {
                    string text;
                    try
                    {
                        var formatter = SaveRecords.Formatter();
                        using (var stream = File.OpenRead(file))
                        {
                            object graph = formatter.Deserialize(stream);
                            text = DumpText(graph);
                            if (stream.Position != stream.Length) text = "ERROR: trailing bytes";
                        }
                    }
                    catch (Exception e)
                    {
                        text = "ERROR: " + e.GetType().Name + ": " + e.Message;
                    }
                    File.WriteAllText(file.Substring(0, file.Length - 4) + ".txt", text);
                }
                return 0;
            }
            return 2;
        }

        static cChild Child(int id, string name, float value)
        {
            var c = new cChild();
            c.m_Id = id;
            c.m_Name = name;
            c.m_Value = value;
            return c;
        }

        static object Build(string name)
        {
            switch (name)
            {
                case "record": return BuildRecord();
                case "player": return BuildPlayer();
                case "empty": return new cEmpty();
                case "strings":
                {
                    string shared = "shared";
                    return new string[] { shared, "other", null, shared, new string('x', 3), "xxx", null, null, "" };
                }
                case "nulls":
                {
                    var n = new cNulls();
                    n.m_One = new object[] { 1, null, 2 };
                    n.m_Three = new object[] { null, null, null };
                    n.m_Many = new object[600];
                    n.m_Many[0] = "first";
                    n.m_Many[300] = 300;
                    n.m_Strings = new string[] { null, "a", null, null, "b", null };
                    n.m_Children = new cChild[] { null, null, Child(1, "one", 1f), null };
                    return n;
                }
                case "shared":
                {
                    var s = new cShared();
                    var c = Child(7, "seven", 7.5f);
                    s.m_A = c;
                    s.m_B = c;
                    s.m_X = new int[] { 1, 2, 3 };
                    s.m_Y = s.m_X;
                    s.m_S = c.m_Name;
                    s.m_O = c;
                    s.m_Next = new cShared();
                    s.m_Next.m_A = c;
                    s.m_Next.m_S = "seven";
                    s.m_Next.m_X = new int[0];
                    return s;
                }
                case "idgap":
                {
                    var g = new cGap();
                    string a = "alpha";
                    g.m_A = a;
                    g.m_Arr = new int[] { 5 };
                    g.m_B = a;
                    g.m_C = a;
                    g.m_D = "delta";
                    g.m_Child = Child(2, a, 0f);
                    g.m_E = a;
                    return g;
                }
                case "rootstring": return "root text é";
            }
            throw new ArgumentException(name);
        }

        static cRecord BuildRecord()
        {
            var r = new cRecord();
            r.m_Coins = 123456;
            r.m_Speed = -1.25f;
            r.m_Flag = true;
            r.m_Date = -8585000000000000000L;
            r.m_Time = 4000000000u;
            r.m_Name = "Rider";
            r.m_Alias = r.m_Name;
            r.m_Copy = new string("Rider".ToCharArray());
            r.m_EmptyText = "";
            r.m_NullText = null;
            r.m_Unicode = "Zo\u00eb \u4e2d\u6587 \ud83d\udea4 \u0000end";
            r.m_Settings = new bool[20];
            r.m_Settings[3] = true;
            r.m_Settings[19] = true;
            r.m_Levels = new int[64];
            for (int i = 0; i < 64; i++) r.m_Levels[i] = i < 5 ? i : -1;
            r.m_NoLevels = new int[0];
            r.m_NullLevels = null;
            r.m_Packs = new string[32];
            for (int i = 0; i < 32; i++) r.m_Packs[i] = "";
            r.m_Packs[1] = "com.example.pack.one";
            r.m_Packs[5] = null;
            r.m_Custom = new int[64, 3];
            for (int i = 0; i < 64; i++)
                for (int j = 0; j < 3; j++) r.m_Custom[i, j] = i * 10 + j;
            r.m_Child = Child(1, "first child", 0.5f);
            r.m_Child2 = Child(2, "", float.NaN);
            r.m_NullChild = null;
            r.m_Double = Math.PI;
            r.m_Short = -12345;
            r.m_Byte = 250;
            r.m_SByte = -100;
            r.m_UShort = 65000;
            r.m_ULong = 18000000000000000000UL;
            r.m_Char = '\u00e9';
            r.m_When = new DateTime(2020, 2, 29, 13, 14, 15, DateTimeKind.Utc);
            r.m_Money = 12345.678m;
            r.m_Span = TimeSpan.FromMinutes(90);
            r.m_Boxed = 42;
            r.m_BoxedText = "boxed";
            r.m_Enum = eJetski.JETSKI_3;
            r.m_Point = new sPoint { x = 1.5f, y = -2f };
            r.m_Objects = new object[] { 7, "seven", null, null, r.m_Child, 2.5, true, eJetski.NOT_SET, new sPoint { x = 3f, y = 4f }, r.m_Name, new int[] { 9 } };
            r.m_Children = new cChild[] { r.m_Child, null, Child(3, "third", 3f), r.m_Child2 };
            r.m_Jagged = new int[][] { new int[] { 1, 2 }, null, new int[0] };
            r.m_Big = new float[70000];
            for (int i = 0; i < r.m_Big.Length; i++) r.m_Big[i] = i * 0.5f;
            r.m_Longs = new long[] { long.MinValue, 0, long.MaxValue };
            r.m_Chars = new char[] { 'a', '\u00e9', '\u4e2d' };
            return r;
        }

        static cOuter.cInner BuildPlayer()
        {
            var p = new cOuter.cInner();
            p.m_PlayerSettings = new bool[20];
            p.m_Coins = 1500;
            p.m_Gems = 25;
            p.m_JetskiPopupType = -1;
            p.m_ResultCode = "";
            p.m_originVelocity = 1f;
            p.m_Vitalitys = 30;
            p.m_ChestSlotTypes = new int[32];
            p.m_MainChestDateBinary = 637000000000000000L;
            p.m_JetskiCustomisationLevel = new int[64, 3];
            p.m_JetskiCustomisationEquipped = new int[64, 3];
            p.m_JetskiCustomisationEquipped[2, 1] = 3;
            p.m_PlayerName = "";
            p.m_GameTimeSeconds = 3600;
            p.m_JetskiLevel = new int[64];
            for (int i = 1; i < 64; i++) p.m_JetskiLevel[i] = -1;
            p.m_PurchasedPacks = new string[32];
            for (int i = 0; i < 32; i++) p.m_PurchasedPacks[i] = "";
            p.m_WhatsNewVersion = "";
            p.CoinMultiple = 1.5f;
            p.PreviousCoins = 77;
            p.new_m_ChestSlotIslands = new int[32];
            return p;
        }

        // --- canonical dump ---
        //   null | P:<Type>:<payload> | S:<utf-8 hex> | A:<element type>[<lengths>]{item,...} |
        //   O:<class>{member=value;...}
        // Strings, arrays and reference-type objects carry "#k" at their first appearance
        // (depth first, in member and item order) and are written "^k" after that.
        static string DumpText(object graph)
        {
            var sb = new StringBuilder();
            Dump(graph, sb, new Dictionary<object, int>(new ReferenceComparer()));
            return sb.ToString();
        }

        static bool Label(object o, StringBuilder sb, Dictionary<object, int> labels)
        {
            int k;
            if (labels.TryGetValue(o, out k)) { sb.Append('^').Append(k); return false; }
            k = labels.Count + 1;
            labels.Add(o, k);
            sb.Append('#').Append(k);
            return true;
        }

        static void Dump(object o, StringBuilder sb, Dictionary<object, int> labels)
        {
            if (o == null) { sb.Append("null"); return; }
            Type t = o.GetType();
            if (t.IsEnum)
            {
                Type u = Enum.GetUnderlyingType(t);
                sb.Append("O:").Append(t.FullName).Append("{value__=P:").Append(u.Name).Append(':')
                  .Append(Convert.ToInt64(o).ToString(CultureInfo.InvariantCulture)).Append(";}");
                return;
            }
            if (t.IsPrimitive || t == typeof(decimal) || t == typeof(DateTime) || t == typeof(TimeSpan))
            {
                sb.Append("P:").Append(t.Name).Append(':').Append(Payload(o));
                return;
            }
            if (t == typeof(string))
            {
                if (!Label(o, sb, labels)) return;
                sb.Append("S:");
                foreach (byte b in Encoding.UTF8.GetBytes((string)o)) sb.Append(b.ToString("x2"));
                return;
            }
            if (t.IsArray)
            {
                if (!Label(o, sb, labels)) return;
                var a = (Array)o;
                sb.Append("A:").Append(t.GetElementType().FullName).Append('[');
                for (int d = 0; d < a.Rank; d++) { if (d > 0) sb.Append(','); sb.Append(a.GetLength(d)); }
                sb.Append("]{");
                bool first = true;
                foreach (object item in a)
                {
                    if (!first) sb.Append(',');
                    first = false;
                    Dump(item, sb, labels);
                }
                sb.Append('}');
                return;
            }
            if (!t.IsValueType && !Label(o, sb, labels)) return;
            sb.Append("O:").Append(t.FullName).Append('{');
            foreach (MemberInfo m in FormatterServices.GetSerializableMembers(t))
            {
                var f = (FieldInfo)m;
                sb.Append(f.Name).Append('=');
                Dump(f.GetValue(o), sb, labels);
                sb.Append(';');
            }
            sb.Append('}');
        }

        static string Payload(object o)
        {
            if (o is bool) return (bool)o ? "1" : "0";
            if (o is float) return BitConverter.ToInt32(BitConverter.GetBytes((float)o), 0).ToString("x8");
            if (o is double) return BitConverter.DoubleToInt64Bits((double)o).ToString("x16");
            if (o is char) return ((int)(char)o).ToString(CultureInfo.InvariantCulture);
            if (o is decimal) return ((decimal)o).ToString(CultureInfo.InvariantCulture);
            if (o is DateTime)
            {
                var d = (DateTime)o;
                return (d.Ticks | ((long)d.Kind << 62)).ToString(CultureInfo.InvariantCulture);
            }
            if (o is TimeSpan) return ((TimeSpan)o).Ticks.ToString(CultureInfo.InvariantCulture);
            return Convert.ToString(o, CultureInfo.InvariantCulture);
        }
    }
}
