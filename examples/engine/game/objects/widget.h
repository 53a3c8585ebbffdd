// A widget: a net object with fields and methods.
#ifndef _WIDGET_H_
#define _WIDGET_H_

class Widget : public NetObject
{
   typedef NetObject Parent;
   F32 mSpeed;
   S32 mMode;
public:
   static void initPersistFields();
   DECLARE_CONOBJECT(Widget);
};

#endif
