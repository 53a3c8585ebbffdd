// Class heads, read with the newer forms.
class Player : public ShapeBase {
   typedef ShapeBase Parent;
};
class PlayerData : public ShapeBaseData
{
};
