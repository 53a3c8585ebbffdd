// Newer forms whose members the schema knows.
IMPLEMENT_CO_NETOBJECT_V1(Player);
IMPLEMENT_CO_DATABLOCK_V1(PlayerData);
ConsoleDocClass(Player, "@brief A player.");
ImplementEnumType(PlayerPose,
   "@brief How a player stands.\n\n")
   { Player::Stand, "Stand", "Upright." },
   { Player::Crouch, "Crouch" },
EndImplementEnumType;
// An edge case: empty description and no entries before the end macro.
ImplementBitfieldType(PlayerFlags, "")
EndImplementBitfieldType;
void Player::initPersistFields()
{
   addGroup("Pose");
   // The type is given through TYPEID, naming the PlayerPose enum declared above.
   addField("pose", TYPEID< PlayerPose >(), Offset(mPose, Player), "The pose.");
   endGroup("Pose");
}
// The second, empty parentheses are the defaults, so pose must be passed.
DefineEngineMethod(Player, setPose, void, (PlayerPose pose), (), "Sets the pose.") {}
DefineEngineStaticMethod(Player, count, S32, (), (), "Counts players.") {}
IMPLEMENT_CALLBACK(Player, onPose, void, (PlayerPose pose), (pose), "After a pose.");
// Takes no class argument, unlike onPose.
IMPLEMENT_GLOBAL_CALLBACK(onPlayers, void, (), (), "");
