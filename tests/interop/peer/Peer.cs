// The reference side of the save-file interop tests: the platform's own BinaryFormatter,
// driven over the record classes of Records.cs.
//   write DIR          golden streams for every record (and variants) into DIR
//   dump FILE          deserialize FILE and print its values as canonical "path = value" lines
//   roundtrip IN OUT   deserialize IN and serialize the result to OUT
//   check DIR          self-check of DIR: current, round trip byte-identical, dump stable,
//                      and the byte excerpts we rely on are where they should be
//   dumpall DIR [OUT]  every *.txt in DIR (ordinal name order): "=== NAME" then its dump, or
//                      "error: TYPE: message" when it cannot be read; with OUT, also writes each
//                      readable file's round trip to OUT/NAME (one mono start for a whole folder)
//   bench N            per record: median ns per serialize and per deserialize
// Exit status: 0 success, 1 failure (message on stderr), 2 usage error.
// The dump format is defined in tests/interop/README.md; the C++ tests reproduce it exactly.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Threading;
using Brindlewick;

static class Peer
{
    static int Main(string[] args)
    {
        Thread.CurrentThread.CurrentCulture = CultureInfo.InvariantCulture;
        try
        {
            if (args.Length == 2 && args[0] == "write") return Write(args[1]);
            if (args.Length == 2 && args[0] == "dump") { Console.Out.Write(Dumper.Dump(Codec.ReadFile(args[1]))); return 0; }
            if (args.Length == 3 && args[0] == "roundtrip") { Codec.WriteFile(args[2], Codec.Write(Codec.ReadFile(args[1]))); return 0; }
            if (args.Length == 2 && args[0] == "check") return SelfCheck.Run(args[1]);
            if ((args.Length == 2 || args.Length == 3) && args[0] == "dumpall") return DumpAll(args[1], args.Length == 3 ? args[2] : null);
            if (args.Length == 2 && args[0] == "bench") return Bench.Run(args[1]);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: peer.exe write DIR | dump FILE | roundtrip IN OUT | check DIR | dumpall DIR [OUT] | bench N");
        return 2;
    }

    // A file that cannot be read is reported in its section and the others still run; the
    // exit status is 0 as long as the folder itself could be listed.
    static int DumpAll(string dir, string outDir)
    {
        var files = Directory.GetFiles(dir, "*.txt").Select(Path.GetFileName).ToList();
        files.Sort(StringComparer.Ordinal);
        if (outDir != null) Directory.CreateDirectory(outDir);
        var text = new StringBuilder();
        foreach (var name in files)
        {
            text.Append("=== ").Append(name).Append('\n');
            try
            {
                object record = Codec.ReadFile(Path.Combine(dir, name));
                text.Append(Dumper.Dump(record));
                if (outDir != null) Codec.WriteFile(Path.Combine(outDir, name), Codec.Write(record));
            }
            catch (Exception e)
            {
                text.Append("error: ").Append(e.GetType().Name).Append(": ").Append(e.Message.Replace('\n', ' ')).Append('\n');
            }
        }
        Console.Out.Write(text.ToString());
        return 0;
    }

    static int Write(string dir)
    {
        Directory.CreateDirectory(dir);
        int changed = 0;
        var golden = Golden.All();
        foreach (var g in golden)
            if (Codec.WriteFileIfChanged(Path.Combine(dir, g.Key + ".txt"), Codec.Write(g.Value())))
                changed++;
        Console.WriteLine("wrote " + golden.Count + " files into " + dir + " (" + changed + " changed)");
        return 0;
    }
}

static class Codec
{
    public static byte[] Write(object root)
    {
        using (var ms = new MemoryStream())
        {
            new BinaryFormatter().Serialize(ms, root);
            return ms.ToArray();
        }
    }

    public static object Read(byte[] bytes)
    {
        using (var ms = new MemoryStream(bytes))
            return new BinaryFormatter().Deserialize(ms);
    }

    public static object ReadFile(string path) { return Read(File.ReadAllBytes(path)); }

    public static void WriteFile(string path, byte[] bytes)
    {
        string dir = Path.GetDirectoryName(Path.GetFullPath(path));
        Directory.CreateDirectory(dir);
        File.WriteAllBytes(path, bytes);
    }

    // Golden files may be read by other tests while the fixture runs again: an unchanged file is
    // left alone, and a changed one appears whole through a rename.
    public static bool WriteFileIfChanged(string path, byte[] bytes)
    {
        if (File.Exists(path) && File.ReadAllBytes(path).SequenceEqual(bytes)) return false;
        string tmp = path + ".tmp";
        File.WriteAllBytes(tmp, bytes);
        if (File.Exists(path)) File.Replace(tmp, path, null);
        else File.Move(tmp, path);
        return true;
    }
}

// Values that the public API cannot build or show directly.
static class Raw
{
    static readonly FieldInfo DateData =
        typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance)
        ?? typeof(DateTime).GetField("dateData", BindingFlags.NonPublic | BindingFlags.Instance);

    // The stored 64 bits: ticks in bits 0-61, kind in 62-63. Kind 3 (local, first pass through
    // the repeated daylight-saving hour) has no constructor, and FromBinary would depend on the
    // machine's time zone, so the bits are set directly.
    public static DateTime Date(ulong bits)
    {
        object boxed = default(DateTime);
        DateData.SetValue(boxed, bits);
        var d = (DateTime)boxed;
        if (Bits(d) != bits) throw new InvalidOperationException("DateTime bits not settable");
        return d;
    }

    public static ulong Bits(DateTime d) { return (ulong)DateData.GetValue(d); }

    public static float Float(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    public static uint Bits(float f) { return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0); }
}

static class Golden
{
    // The local moment most of our reference saves carry: 2024-03-15 18:42:07.1234567.
    const ulong CloseLocal = 0x88DC451F9DAA0007UL;
    const ulong StoreUnspecified = 0x08DC451F9D972980UL;
    const ulong StoreUtc = 0x48DC454C05636980UL;
    const ulong AmbiguousLocal = 0xC8DBD826F2FBC400UL;   // 2023-10-29 02:30, first pass
    static readonly ulong LaterLocal = CloseLocal + (ulong)TimeSpan.FromHours(3).Ticks;

    static CurrencyUnit Unit(float v, Notations n) { return new CurrencyUnit { Value = v, Notation = n }; }
    static RoomState Room(bool unlocked, CurrencyUnit price) { return new RoomState { isRoomUnlocked = unlocked, RoomPrice = price }; }

    // A string equal to s but not the same instance (literals are interned).
    static string Distinct(string s) { return new string(s.ToCharArray()); }

    // Name → builder, in writing order. A name without "_" is the record's main file, which the
    // benchmark uses.
    public static List<KeyValuePair<string, Func<object>>> All()
    {
        var g = new List<KeyValuePair<string, Func<object>>>();
        Action<string, Func<object>> add = (n, f) => g.Add(new KeyValuePair<string, Func<object>>(n, f));

        add("CurrencyModel", () => new CurrencyModel { CurrentAmount = Unit(12.5f, Notations.K), CurrentCash = 7 });
        add("CurrencyModel_null", () => new CurrencyModel { CurrentAmount = null, CurrentCash = 7 });
        add("CurrencyModel_undefined", () => new CurrencyModel { CurrentAmount = Unit(999.75f, (Notations)42), CurrentCash = -5 });
        add("CurrencyModel_top", () => new CurrencyModel { CurrentAmount = Unit(1.5f, Notations.fQ), CurrentCash = int.MaxValue });

        add("GameStateModel", () => GameState(Rooms(Room(true, Unit(100f, Notations.s)), Room(true, Unit(2.5f, Notations.K)), Room(false, Unit(7.25f, Notations.M)))));
        add("GameStateModel_shared", () =>
        {
            var price = Unit(3f, Notations.aK);
            // Built from a collection: capacity 3 of 3 and _version 0.
            var m = GameState(new List<RoomState>(new[] { Room(true, price), Room(true, Unit(4f, Notations.T)), Room(false, price) }));
            return m;
        });
        add("GameStateModel_nulltutorials", () => { var m = GameState(Rooms(Room(true, Unit(1f, Notations.s)))); m.TutorialsDone = null; return m; });
        add("GameStateModel_emptytutorials", () => { var m = GameState(Rooms(Room(true, Unit(1f, Notations.s)))); m.TutorialsDone = new bool[0]; return m; });
        add("GameStateModel_version", () =>
        {
            var list = Rooms(Room(true, Unit(1f, Notations.s)), Room(true, Unit(2f, Notations.s)), Room(false, Unit(3f, Notations.s)));
            list[1] = Room(true, Unit(20f, Notations.K));
            list.RemoveAt(0);
            return GameState(list);   // 2 of 4, _version 5
        });
        add("GameStateModel_floats", () => GameState(Rooms(
            Room(true, Unit(float.NaN, Notations.s)),
            Room(true, Unit(Raw.Float(0x80000000u), Notations.K)),   // -0
            Room(true, Unit(Raw.Float(0x00000001u), Notations.M)),   // smallest denormal
            Room(false, Unit(1e38f, Notations.T)),
            Room(false, Unit(float.PositiveInfinity, Notations.Q)))));   // 5 of 8
        add("GameStateModel_nullslots", () =>
        {
            var m = GameState(Rooms(Room(true, Unit(1f, Notations.s)), null, Room(false, null)));
            m.UnlockedRooms = 1;
            return m;
        });
        add("GameStateModel_nulllist", () => { var m = GameState(null); m.TutorialsDone = null; return m; });
        add("GameStateModel_emptylist", () => GameState(new List<RoomState>()));
        add("GameStateModel_capacity300", () => { var l = new List<RoomState>(300); l.Add(Room(true, Unit(5f, Notations.s))); return GameState(l); });
        add("GameStateModel_ambiguous", () => { var m = GameState(Rooms(Room(true, Unit(1f, Notations.s)))); m.CloseDateTime = Raw.Date(AmbiguousLocal); return m; });

        add("OfflineEarning", () =>
        {
            var d = new Dictionary<string, CurrencyUnit>();
            d.Add("Cat", Unit(1.5f, Notations.s));
            d.Add("Dog", Unit(12f, Notations.K));
            d.Add("Rabbit", Unit(250.25f, Notations.M));
            return d;
        });
        add("OfflineEarning_new", () => new Dictionary<string, CurrencyUnit>());
        add("OfflineEarning_many", () =>
        {
            var d = new Dictionary<string, CurrencyUnit>();
            string[] names = { "Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab" };
            for (int i = 0; i < names.Length; i++) d.Add(names[i], Unit(i + 0.5f, (Notations)i));
            d.Remove("Rabbit");
            d.Add("Hen", Unit(9f, Notations.aM));   // takes Rabbit's freed slot
            d["Cat"] = Unit(77f, Notations.bQ);
            return d;   // Version 11, HashSize 17
        });
        add("OfflineEarning_emptied", () =>
        {
            var d = new Dictionary<string, CurrencyUnit>();
            d.Add("Cat", Unit(1f, Notations.s));
            d.Add("Dog", Unit(2f, Notations.s));
            d.Remove("Cat");
            d.Remove("Dog");
            d.Remove("Cow");   // missing: no change
            return d;
        });
        add("OfflineEarning_sharedvalue", () =>
        {
            var u = Unit(6.5f, Notations.T);
            var d = new Dictionary<string, CurrencyUnit>();
            d.Add("Cat", u);
            d.Add("Dog", u);
            return d;
        });

        add("DeliveryModel", () => new DeliveryModel { currentLevel = 4, TruckReturnTime = 30, isArrived = false, isUpgrading = true, indicationEnabled = true, UpgradeEndTime = Raw.Date(LaterLocal), ReturnRemainingTime = 17 });
        add("DeliveryModel_negative", () => new DeliveryModel { currentLevel = 1, TruckReturnTime = 30, isArrived = true, isUpgrading = false, indicationEnabled = false, UpgradeEndTime = default(DateTime), ReturnRemainingTime = -5 });
        add("FoodModel", () => new FoodModel { currentLevel = 6, isUpgrading = true, UpgradeEndTime = Raw.Date(LaterLocal), currentFood = 37.75f });
        add("ManagerModel", () => new ManagerModel { currentLevel = 9, fieldsUnlocked = 5, isVetLocked = false, isUpgrading = true, UpgradeEndTime = Raw.Date(LaterLocal) });
        add("VetModel", () => new VetModel { currentLevel = 3, isUpgrading = true, UpgradeEndTime = new DateTime(2024, 3, 16, 1, 2, 3, DateTimeKind.Utc) });
        add("FieldModel", () => new FieldModel { currentLevel = 11, indicationEnabled = true });
        add("FeederModel", () => new FeederModel { currentLevel = 2 });
        add("PickerModel", () => new PickerModel { currentLevel = 5 });
        add("BellModel", () => new BellModel { MaxTime = 28800f, totalTime = 600f, timeElapsed = 123.5f, isEnabled = true, time = Raw.Date(CloseLocal) });
        add("BellModel_floats", () => new BellModel { MaxTime = float.NaN, totalTime = Raw.Float(0x80000000u), timeElapsed = Raw.Float(0x00000001u), isEnabled = false, time = DateTime.MaxValue });
        add("DoublerModel", () => new DoublerModel { MaxTime = 28800f, totalTime = 1200f, timeElapsed = 0.1f, isEnabled = true, time = Raw.Date(LaterLocal) });

        add("WarehouseModel", () =>
        {
            var list = new List<WarehouseAnimalsModel>();
            for (int i = 0; i < Kinds.Length; i++)
                list.Add(Animal(Kinds[i].Key, 20 + 5 * i, (7 * i) % 23, i >= 3, Kinds[i].Value));
            return new WarehouseModel { animalStock = list };   // 25 of 32
        });
        add("WarehouseModel_small", () => new WarehouseModel { animalStock = Animals(
            Animal("Cat", 20, 4, false, WarehouseManager.AnimalCategory.Pet),
            Animal("Hen", 25, 0, true, WarehouseManager.AnimalCategory.Farm),
            Animal("Parrot", 30, 1, true, WarehouseManager.AnimalCategory.Bird)) });
        add("WarehouseModel_strings", () =>
        {
            string cat = "Cat";
            return new WarehouseModel { animalStock = Animals(
                Animal(cat, 20, 1, false, WarehouseManager.AnimalCategory.Pet),
                Animal(cat, 21, 2, false, WarehouseManager.AnimalCategory.Pet),            // same instance
                Animal(Distinct(cat), 22, 3, false, WarehouseManager.AnimalCategory.Pet),  // equal, distinct
                Animal("", 0, 0, true, WarehouseManager.AnimalCategory.All),
                Animal(null, 0, 0, true, WarehouseManager.AnimalCategory.Wild),
                Animal("Dog", 23, 4, false, (WarehouseManager.AnimalCategory)42),
                Animal("Rabbit", 24, 5, true, WarehouseManager.AnimalCategory.Water)) };
        });
        add("WarehouseModel_longstring", () => new WarehouseModel { animalStock = Animals(
            Animal(new string('y', 20000), 1, 1, false, WarehouseManager.AnimalCategory.Wild)) });
        add("WarehouseModel_unicode", () => new WarehouseModel { animalStock = Animals(
            Animal("H\u00fchner-\u00dc \u00e9\u20ac\U0001F414", 10, 3, false, WarehouseManager.AnimalCategory.Farm),
            Animal("x\"\\\n\t\u0001", 1, 0, true, WarehouseManager.AnimalCategory.Bird)) });
        add("WarehouseModel_empty", () => new WarehouseModel { animalStock = new List<WarehouseAnimalsModel>() });

        add("StoreModel", () => new StoreModel { freeCoinsTime = Raw.Date(LaterLocal), freeChestTime = Raw.Date(StoreUtc), closeTime = Raw.Date(StoreUnspecified), isCoinAvailable = true, isChestAvailable = false });
        add("StoreModel_extremes", () => new StoreModel { freeCoinsTime = DateTime.MaxValue, freeChestTime = default(DateTime), closeTime = new DateTime(0, DateTimeKind.Utc), isCoinAvailable = false, isChestAvailable = true });
        add("StoreModel_ambiguous", () => new StoreModel { freeCoinsTime = Raw.Date(AmbiguousLocal), freeChestTime = Raw.Date(AmbiguousLocal & ~(1UL << 62)), closeTime = Raw.Date(CloseLocal), isCoinAvailable = true, isChestAvailable = true });

        add("AchievementSaveModel", () =>
        {
            var list = new List<AchievementSaveModel>();
            list.Add(new AchievementSaveModel { name = "Seller", recursionsDone = 2, countsTodo = 500, countsDone = 137, rewardClaimed = false, claimAmount = 5 });
            list.Add(new AchievementSaveModel { name = "Feeder", recursionsDone = 0, countsTodo = 50, countsDone = 50, rewardClaimed = true, claimAmount = 3 });
            return list;   // 2 of 4
        });
        add("AchievementSaveModel_empty", () => new List<AchievementSaveModel>());

        add("RewardSaveModel", () => new RewardSaveModel { claimedRewardsCount = 12, lastClaimed = Raw.Date(CloseLocal) });
        add("RewardSaveModel_zero", () => new RewardSaveModel { claimedRewardsCount = 0, lastClaimed = default(DateTime) });
        return g;
    }

    static GameStateModel GameState(List<RoomState> rooms)
    {
        return new GameStateModel
        {
            currentRoomNo = 2,
            UnlockedRooms = 3,
            isTutorialCompleted = true,
            TutorialsDone = new[] { true, true, true, false, true, false, false },
            CloseDateTime = Raw.Date(CloseLocal),
            RoomStates = rooms,
        };
    }

    // Grown by Add, as the game builds its lists: capacity 4, then doubling.
    static List<RoomState> Rooms(params RoomState[] rooms)
    {
        var l = new List<RoomState>();
        foreach (var r in rooms) l.Add(r);
        return l;
    }

    static List<WarehouseAnimalsModel> Animals(params WarehouseAnimalsModel[] items)
    {
        var l = new List<WarehouseAnimalsModel>();
        foreach (var a in items) l.Add(a);
        return l;
    }

    static WarehouseAnimalsModel Animal(string name, int cap, int count, bool locked, WarehouseManager.AnimalCategory c)
    {
        return new WarehouseAnimalsModel { animalName = name, initCapacity = cap, count = count, isLocked = locked, category = c };
    }

    static KeyValuePair<string, WarehouseManager.AnimalCategory> K(string n, WarehouseManager.AnimalCategory c)
    {
        return new KeyValuePair<string, WarehouseManager.AnimalCategory>(n, c);
    }

    static readonly KeyValuePair<string, WarehouseManager.AnimalCategory>[] Kinds =
    {
        K("Cat", WarehouseManager.AnimalCategory.Pet), K("Dog", WarehouseManager.AnimalCategory.Pet),
        K("Rabbit", WarehouseManager.AnimalCategory.Pet), K("Kiwi", WarehouseManager.AnimalCategory.Bird),
        K("Tortoise", WarehouseManager.AnimalCategory.Pet), K("Fish", WarehouseManager.AnimalCategory.Water),
        K("Lobster", WarehouseManager.AnimalCategory.Water), K("Crab", WarehouseManager.AnimalCategory.Water),
        K("Octopus", WarehouseManager.AnimalCategory.Water), K("Dolphin", WarehouseManager.AnimalCategory.Water),
        K("Hen", WarehouseManager.AnimalCategory.Farm), K("Sheep", WarehouseManager.AnimalCategory.Farm),
        K("Cow", WarehouseManager.AnimalCategory.Farm), K("Deer", WarehouseManager.AnimalCategory.Wild),
        K("Kangaroo", WarehouseManager.AnimalCategory.Wild), K("Parrot", WarehouseManager.AnimalCategory.Bird),
        K("Pigeon", WarehouseManager.AnimalCategory.Bird), K("Toucan", WarehouseManager.AnimalCategory.Bird),
        K("Cockatiel", WarehouseManager.AnimalCategory.Bird), K("Ostrich", WarehouseManager.AnimalCategory.Bird),
        K("Giraffe", WarehouseManager.AnimalCategory.Wild), K("Zebra", WarehouseManager.AnimalCategory.Wild),
        K("Snake", WarehouseManager.AnimalCategory.Wild), K("Fox", WarehouseManager.AnimalCategory.Wild),
        K("Tiger", WarehouseManager.AnimalCategory.Wild),
    };
}

// Canonical text of a record graph; see tests/interop/README.md for the format.
class Dumper
{
    readonly StringBuilder sb = new StringBuilder();
    readonly Dictionary<object, string> seen = new Dictionary<object, string>(new IdentityComparer());

    public static string Dump(object root)
    {
        var d = new Dumper();
        d.Line("root", TypeName(root.GetType()));
        d.Members(root, "");
        return d.sb.ToString();
    }

    static string TypeName(Type t)
    {
        if (t.IsGenericType)
            return t.Name.Substring(0, t.Name.IndexOf('`')) + "<" + string.Join(",", t.GetGenericArguments().Select(a => a.FullName)) + ">";
        return t.FullName;
    }

    void Line(string path, string value) { sb.Append(path).Append(" = ").Append(value).Append('\n'); }

    static string Join(string prefix, string name) { return prefix.Length == 0 ? name : prefix + "." + name; }

    // Prints one member value; class objects, lists, arrays and strings are shown once and then
    // referred to by the path where they first appeared.
    void Value(object v, string path)
    {
        if (v == null) { Line(path, "null"); return; }
        Type t = v.GetType();
        if (t == typeof(int)) { Line(path, ((int)v).ToString(CultureInfo.InvariantCulture)); return; }
        if (t == typeof(bool)) { Line(path, (bool)v ? "true" : "false"); return; }
        if (t == typeof(float)) { Line(path, "0x" + Raw.Bits((float)v).ToString("X8")); return; }
        if (t == typeof(DateTime)) { Line(path, "0x" + Raw.Bits((DateTime)v).ToString("X16")); return; }
        if (t.IsEnum) { Line(path, Convert.ToInt32(v).ToString(CultureInfo.InvariantCulture)); return; }

        string first;
        if (seen.TryGetValue(v, out first)) { Line(path, "same as " + first); return; }
        seen.Add(v, path);

        if (t == typeof(string)) { Line(path, Quote((string)v)); return; }
        if (t == typeof(bool[])) { Line(path, "[" + string.Join(",", ((bool[])v).Select(b => b ? "true" : "false")) + "]"); return; }
        Members(v, path);
    }

    void Members(object v, string path)
    {
        Type t = v.GetType();
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) { List(v, path); return; }
        if (t == typeof(Dictionary<string, CurrencyUnit>)) { Dict((Dictionary<string, CurrencyUnit>)v, path); return; }
        if (t.Assembly != typeof(CurrencyUnit).Assembly || !t.IsClass)
            throw new InvalidDataException("unexpected type in a save record: " + t.FullName);
        foreach (var f in t.GetFields(BindingFlags.Public | BindingFlags.Instance).OrderBy(f => f.MetadataToken))
            Value(f.GetValue(v), Join(path, f.Name));
    }

    void List(object list, string path)
    {
        const BindingFlags priv = BindingFlags.NonPublic | BindingFlags.Instance;
        Type t = list.GetType();
        var items = (Array)t.GetField("_items", priv).GetValue(list);
        int size = (int)t.GetField("_size", priv).GetValue(list);
        int version = (int)t.GetField("_version", priv).GetValue(list);
        Line(Join(path, "_items.length"), items.Length.ToString(CultureInfo.InvariantCulture));
        Line(Join(path, "_size"), size.ToString(CultureInfo.InvariantCulture));
        Line(Join(path, "_version"), version.ToString(CultureInfo.InvariantCulture));
        for (int i = 0; i < items.Length; i++)
        {
            object item = items.GetValue(i);
            if (i < size) Value(item, path + "[" + i + "]");
            else if (item != null) Value(item, Join(path, "_items[" + i + "]"));   // stale slot past _size
        }
    }

    void Dict(Dictionary<string, CurrencyUnit> d, string path)
    {
        // Version and HashSize as the dictionary itself serializes them.
        var info = new SerializationInfo(d.GetType(), new FormatterConverter());
        d.GetObjectData(info, new StreamingContext(StreamingContextStates.All));
        Line(Join(path, "Version"), info.GetInt32("Version").ToString(CultureInfo.InvariantCulture));
        Line(Join(path, "HashSize"), info.GetInt32("HashSize").ToString(CultureInfo.InvariantCulture));
        Line(Join(path, "Count"), d.Count.ToString(CultureInfo.InvariantCulture));
        foreach (var kv in d)
            Value(kv.Value, path + "[" + Quote(kv.Key) + "]");
    }

    // JSON string with every code unit outside printable ASCII as a lower-case \uXXXX escape.
    public static string Quote(string s)
    {
        var q = new StringBuilder(s.Length + 2);
        q.Append('"');
        foreach (char c in s)
        {
            if (c == '"') q.Append("\\\"");
            else if (c == '\\') q.Append("\\\\");
            else if (c < 0x20 || c > 0x7E) q.Append("\\u").Append(((int)c).ToString("x4"));
            else q.Append(c);
        }
        return q.Append('"').ToString();
    }

    sealed class IdentityComparer : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
    }
}

static class SelfCheck
{
    // Byte excerpts of the reference output that the C++ codec is built on. A string token
    // stands for its ASCII bytes; every other token is hex. Offset -1: anywhere in the file.
    struct Excerpt
    {
        public string File; public int Offset; public bool Present; public string Bytes;
        public Excerpt(string file, int offset, bool present, string bytes) { File = file; Offset = offset; Present = present; Bytes = bytes; }
    }

    const string Lib = "\"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\"";
    const string Header = "00 01000000 ffffffff 01000000 00000000";

    static readonly Excerpt[] Excerpts =
    {
        new Excerpt("CurrencyModel", 0, true, Header + " 0c 02000000 46 " + Lib +
            " 05 01000000 19 \"Brindlewick.CurrencyModel\" 02000000 0d \"CurrentAmount\" 0b \"CurrentCash\"" +
            " 04 00 18 \"Brindlewick.CurrencyUnit\" 02000000 08 02000000 09 03000000 07000000" +
            " 05 03000000 18 \"Brindlewick.CurrencyUnit\" 02000000 05 \"Value\" 08 \"Notation\"" +
            " 00 04 0b 15 \"Brindlewick.Notations\" 02000000 02000000 00004841" +
            " 05 fcffffff 15 \"Brindlewick.Notations\" 01000000 07 \"value__\" 00 08 02000000 01000000 0b"),
        new Excerpt("CurrencyModel_null", -1, true, "04 00 18 \"Brindlewick.CurrencyUnit\" 02000000 08 02000000 0a 07000000 0b"),
        new Excerpt("CurrencyModel_undefined", -1, true, "00 08 02000000 2a000000 0b"),
        new Excerpt("GameStateModel", 0x179, true, "07 00 aa 9d 1f 45 dc 88"),
        new Excerpt("GameStateModel", 0x186, true, "0f 03000000 07000000 01 01 01 01 00 01 00 00"),
        new Excerpt("GameStateModel", 0x268, true, "07 05000000 00 01000000 04000000 04 15 \"Brindlewick.RoomState\" 02000000 09 06000000 09 07000000 09 08000000 0a"),
        new Excerpt("GameStateModel", -1, true, "01 07000000 06000000"),
        new Excerpt("GameStateModel_shared", -1, true, "07 05000000 00 01000000 03000000 04 15 \"Brindlewick.RoomState\" 02000000 09 06000000 09 07000000 09 08000000 05 06000000"),
        new Excerpt("GameStateModel_emptytutorials", -1, true, "0f 03000000 00000000 01"),
        new Excerpt("GameStateModel_floats", -1, true, "0d 03"),
        new Excerpt("GameStateModel_floats", -1, true, "0000c0ff"),
        new Excerpt("GameStateModel_floats", -1, true, "00000080"),
        new Excerpt("GameStateModel_floats", -1, true, "0000807f"),
        new Excerpt("GameStateModel_capacity300", -1, true, "09 06000000 0e 2b010000"),
        new Excerpt("GameStateModel_emptylist", -1, true, "07 05000000 00 01000000 00000000 04 15 \"Brindlewick.RoomState\" 02000000 0b"),
        new Excerpt("GameStateModel_ambiguous", -1, true, "00 c4 fb f2 26 d8 db c8"),
        new Excerpt("OfflineEarning", 0x45E, true, "0c 05000000 46 " + Lib),
        new Excerpt("OfflineEarning", -1, true, "04 02000000 92 01 \"System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]\" 00000000"),
        new Excerpt("OfflineEarning_new", -1, true, "03000000 07 \"Version\" 08 \"Comparer\" 08 \"HashSize\" 00 03 00"),
        new Excerpt("OfflineEarning_new", -1, false, "\"KeyValuePairs\""),
        new Excerpt("OfflineEarning_new", -1, false, "46 " + Lib),
        new Excerpt("OfflineEarning_emptied", -1, false, "46 " + Lib),
        new Excerpt("OfflineEarning_sharedvalue", -1, true, "06 09000000 03 \"Dog\" 09 07000000"),
        new Excerpt("OfflineEarning_sharedvalue", -1, true, "05 f5ffffff 15 \"Brindlewick.Notations\""),
        new Excerpt("OfflineEarning_many", -1, true, "01 f8ffffff fcffffff 06 09000000 03 \"Dog\" 09 0a000000"),
        new Excerpt("OfflineEarning_many", -1, true, "05 07000000 18 \"Brindlewick.CurrencyUnit\""),
        new Excerpt("OfflineEarning_many", -1, true, "05 e3ffffff 15 \"Brindlewick.Notations\""),
        new Excerpt("WarehouseModel", -1, true, "06 1e000000 03 \"Cat\""),
        new Excerpt("WarehouseModel", -1, true, "05 e1ffffff 2b \"Brindlewick.WarehouseManager+AnimalCategory\""),
        new Excerpt("WarehouseModel", -1, true, "09 1d000000 0d 07"),
        new Excerpt("WarehouseModel_small", 0x2FE, true, "05 f7ffffff 2b \"Brindlewick.WarehouseManager+AnimalCategory\" 01000000 07 \"value__\" 00 08 02000000 01000000"),
        new Excerpt("WarehouseModel_small", -1, true, "06 08000000 03 \"Cat\""),
        new Excerpt("WarehouseModel_small", -1, true, "01 f5ffffff f7ffffff 03000000"),
        new Excerpt("WarehouseModel_strings", -1, true, "06 0c000000 03 \"Cat\""),
        new Excerpt("WarehouseModel_strings", -1, true, "09 0c000000"),
        new Excerpt("WarehouseModel_longstring", -1, true, "a0 9c 01 \"yyyy\""),
        new Excerpt("WarehouseModel_unicode", -1, true, "14 48 c3 bc 68 6e 65 72 2d c3 9c 20 c3 a9 e2 82 ac f0 9f 90 94"),
        new Excerpt("StoreModel", -1, true, "80 69 63 05 4c 45 dc 48 80 29 97 9d 1f 45 dc 08"),
        new Excerpt("StoreModel_extremes", -1, true, "ff 3f 37 f4 75 28 ca 2b 0000000000000000 0000000000000040"),
        new Excerpt("AchievementSaveModel", 0, true, Header + " 0c 02000000 46 " + Lib + " 04 01000000"),
        new Excerpt("AchievementSaveModel", -1, true, "09 04000000 09 05000000 0d 02"),
        new Excerpt("BellModel_floats", -1, true, "0000c0ff 00000080 01000000 00"),
    };

    public static int Run(string dir)
    {
        var failures = new List<string>();
        var golden = Golden.All();
        foreach (var g in golden)
        {
            string path = Path.Combine(dir, g.Key + ".txt");
            if (!File.Exists(path)) { failures.Add(g.Key + ": missing"); continue; }
            byte[] file = File.ReadAllBytes(path);
            object built = g.Value();
            if (!file.SequenceEqual(Codec.Write(built))) failures.Add(g.Key + ": file is stale (differs from a fresh write)");

            object read = Codec.Read(file);
            byte[] again = Codec.Write(read);
            if (!again.SequenceEqual(file)) failures.Add(g.Key + ": round trip changes the bytes (first difference at " + FirstDifference(file, again) + ")");

            string dumpBuilt = Dumper.Dump(built), dumpRead = Dumper.Dump(read), dumpAgain = Dumper.Dump(Codec.Read(again));
            if (dumpRead != dumpBuilt) failures.Add(g.Key + ": dump after reading differs from the dump of the written object");
            if (dumpAgain != dumpRead) failures.Add(g.Key + ": dump is not stable across a round trip");
        }
        foreach (var e in Excerpts)
        {
            string path = Path.Combine(dir, e.File + ".txt");
            if (!File.Exists(path)) { failures.Add(e.File + ": missing for excerpt " + e.Bytes); continue; }
            byte[] file = File.ReadAllBytes(path), want = Parse(e.Bytes);
            int at = e.Offset >= 0 ? (Matches(file, want, e.Offset) ? e.Offset : -1) : Find(file, want);
            if (e.Present && at < 0)
            {
                int found = Find(file, want);
                failures.Add(e.File + ": excerpt not at " + (e.Offset >= 0 ? "0x" + e.Offset.ToString("X") : "any offset") +
                             (found >= 0 ? " (found at 0x" + found.ToString("X") + ")" : "") + ": " + e.Bytes);
            }
            if (!e.Present && at >= 0) failures.Add(e.File + ": unexpected bytes at 0x" + at.ToString("X") + ": " + e.Bytes);
        }
        foreach (var f in failures) Console.Error.WriteLine("FAIL " + f);
        Console.WriteLine(golden.Count + " files, " + Excerpts.Length + " excerpts: " + (failures.Count == 0 ? "all checks passed" : failures.Count + " failures"));
        return failures.Count == 0 ? 0 : 1;
    }

    static byte[] Parse(string text)
    {
        var bytes = new List<byte>();
        int i = 0;
        while (i < text.Length)
        {
            if (text[i] == ' ') { i++; continue; }
            if (text[i] == '"')
            {
                int end = text.IndexOf('"', i + 1);
                bytes.AddRange(Encoding.ASCII.GetBytes(text.Substring(i + 1, end - i - 1)));
                i = end + 1;
                continue;
            }
            int stop = text.IndexOf(' ', i);
            if (stop < 0) stop = text.Length;
            string hex = text.Substring(i, stop - i);
            if (hex.Length % 2 != 0) throw new FormatException("odd hex token " + hex);
            for (int k = 0; k < hex.Length; k += 2) bytes.Add(byte.Parse(hex.Substring(k, 2), NumberStyles.HexNumber));
            i = stop;
        }
        return bytes.ToArray();
    }

    static bool Matches(byte[] hay, byte[] needle, int at)
    {
        if (at + needle.Length > hay.Length) return false;
        for (int k = 0; k < needle.Length; k++) if (hay[at + k] != needle[k]) return false;
        return true;
    }

    static int Find(byte[] hay, byte[] needle)
    {
        for (int at = 0; at + needle.Length <= hay.Length; at++) if (Matches(hay, needle, at)) return at;
        return -1;
    }

    static string FirstDifference(byte[] a, byte[] b)
    {
        int n = Math.Min(a.Length, b.Length);
        for (int i = 0; i < n; i++) if (a[i] != b[i]) return "0x" + i.ToString("X");
        return "0x" + n.ToString("X") + " (lengths " + a.Length + " and " + b.Length + ")";
    }
}

static class Bench
{
    const int Runs = 5;

    public static int Run(string nText)
    {
        int n;
        if (!int.TryParse(nText, NumberStyles.None, CultureInfo.InvariantCulture, out n) || n <= 0)
            throw new ArgumentException("N must be a positive integer: " + nText);
        var formatter = new BinaryFormatter();
        foreach (var g in Golden.All())
        {
            if (g.Key.Contains("_")) continue;
            object record = g.Value();
            byte[] bytes = Codec.Write(record);
            var write = new double[Runs];
            var read = new double[Runs];
            TimeWrite(formatter, record, Math.Min(n, 100));   // JIT and caches warm
            TimeRead(formatter, bytes, Math.Min(n, 100));
            for (int r = 0; r < Runs; r++)
            {
                write[r] = TimeWrite(formatter, record, n);
                read[r] = TimeRead(formatter, bytes, n);
            }
            Console.WriteLine(g.Key + " " + Median(write).ToString("F1") + " " + Median(read).ToString("F1"));
        }
        return 0;
    }

    static double TimeWrite(BinaryFormatter f, object record, int n)
    {
        var ms = new MemoryStream();
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) { ms.SetLength(0); f.Serialize(ms, record); }
        sw.Stop();
        return sw.Elapsed.TotalMilliseconds * 1e6 / n;
    }

    static double TimeRead(BinaryFormatter f, byte[] bytes, int n)
    {
        var ms = new MemoryStream(bytes, false);
        object sink = null;
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) { ms.Position = 0; sink = f.Deserialize(ms); }
        sw.Stop();
        GC.KeepAlive(sink);
        return sw.Elapsed.TotalMilliseconds * 1e6 / n;
    }

    static double Median(double[] v)
    {
        var s = (double[])v.Clone();
        Array.Sort(s);
        return s[s.Length / 2];
    }
}
