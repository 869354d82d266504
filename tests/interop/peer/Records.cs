// The game's save records as the reference serializer sees them: plain [Serializable] classes
// whose public fields, in declared order, are the stream's members. Compiled alone into the
// assembly "Assembly-CSharp" (version 0.0.0.0), so the library name in every stream matches the
// game's. Field names, types, order and namespaces must not change: the byte layout follows them.
using System;
using System.Collections.Generic;

namespace Brindlewick
{
    public enum Notations
    {
        s, K, M, T, Q,
        a, aK, aM, aT, aQ,
        b, bK, bM, bT, bQ,
        c, cK, cM, cT, cQ,
        d, dK, dM, dT, dQ,
        e, eK, eM, eT, eQ,
        f, fK, fM, fT, fQ,
    }

    // Only the nested enumeration is persisted; the class exists so its stream name is
    // "Brindlewick.WarehouseManager+AnimalCategory".
    public class WarehouseManager
    {
        public enum AnimalCategory { All, Pet, Wild, Farm, Bird, Water }
    }

    [Serializable]
    public class CurrencyUnit
    {
        public float Value;
        public Notations Notation;
    }

    [Serializable]
    public class CurrencyModel
    {
        public CurrencyUnit CurrentAmount;
        public int CurrentCash;
    }

    [Serializable]
    public class RoomState
    {
        public bool isRoomUnlocked;
        public CurrencyUnit RoomPrice;
    }

    [Serializable]
    public class GameStateModel
    {
        public int currentRoomNo;
        public int UnlockedRooms;
        public bool isTutorialCompleted;
        public bool[] TutorialsDone;
        public DateTime CloseDateTime;
        public List<RoomState> RoomStates;
    }

    [Serializable]
    public class DeliveryModel
    {
        public int currentLevel;
        public int TruckReturnTime;
        public bool isArrived;
        public bool isUpgrading;
        public bool indicationEnabled;
        public DateTime UpgradeEndTime;
        public int ReturnRemainingTime;
    }

    [Serializable]
    public class FoodModel
    {
        public int currentLevel;
        public bool isUpgrading;
        public DateTime UpgradeEndTime;
        public float currentFood;
    }

    [Serializable]
    public class ManagerModel
    {
        public int currentLevel;
        public int fieldsUnlocked;
        public bool isVetLocked;
        public bool isUpgrading;
        public DateTime UpgradeEndTime;
    }

    [Serializable]
    public class VetModel
    {
        public int currentLevel;
        public bool isUpgrading;
        public DateTime UpgradeEndTime;
    }

    [Serializable]
    public class FieldModel
    {
        public int currentLevel;
        public bool indicationEnabled;
    }

    [Serializable]
    public class FeederModel
    {
        public int currentLevel;
    }

    [Serializable]
    public class PickerModel
    {
        public int currentLevel;
    }

    [Serializable]
    public class BellModel
    {
        public float MaxTime;
        public float totalTime;
        public float timeElapsed;
        public bool isEnabled;
        public DateTime time;
    }

    [Serializable]
    public class DoublerModel
    {
        public float MaxTime;
        public float totalTime;
        public float timeElapsed;
        public bool isEnabled;
        public DateTime time;
    }

    [Serializable]
    public class WarehouseAnimalsModel
    {
        public string animalName;
        public int initCapacity;
        public int count;
        public bool isLocked;
        public WarehouseManager.AnimalCategory category;
    }

    [Serializable]
    public class WarehouseModel
    {
        public List<WarehouseAnimalsModel> animalStock;
    }

    [Serializable]
    public class AchievementSaveModel
    {
        public string name;
        public int recursionsDone;
        public int countsTodo;
        public int countsDone;
        public bool rewardClaimed;
        public int claimAmount;
    }

    [Serializable]
    public class RewardSaveModel
    {
        public int claimedRewardsCount;
        public DateTime lastClaimed;
    }
}

// The one record outside the namespace: its stream name is plain "StoreModel".
[Serializable]
public class StoreModel
{
    public DateTime freeCoinsTime;
    public DateTime freeChestTime;
    public DateTime closeTime;
    public bool isCoinAvailable;
    public bool isChestAvailable;
}
