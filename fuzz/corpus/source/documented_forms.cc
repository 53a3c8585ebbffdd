/*! Adds the object
 *  to a scene.
 */
ConsoleMethodWithDocs(SceneObject, addToScene, ConsoleVoid, 3, 3, (Scene scene))

/** @brief Pi. */
ConsoleStaticMethodWithDocs(Math, pi, ConsoleFloat, 2, 2, ())
ConsoleFunctionGroupBegin(Math, "Maths.");
  /*!
     Echoes.
  */
ConsoleFunctionWithDocs(echo, ConsoleVoid, 2, 0, ( text, [more ... ]?))
ConsoleFunction(add, S32, 3, 3, "(a, b)"
   " Adds.")
ConsoleFunctionGroupEnd(Math);
IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA(SceneObject, Schema);
IMPLEMENT_CONOBJECT_SCHEMA(Sprite, S);
IMPLEMENT_CONOBJECT_CHILDREN(Scene);
void SceneObject::initPersistFields()
{
   addField("speed", TypeF32, NULL, "How fast.");
   // The first argument is a bare identifier, not a quoted string as in the call above, so the
   // text alone does not give the field's name.
   addField(fieldName, TypeF32, NULL, "Bogus.");
}
DefineTSShapeConstructorMethod(addMesh, bool, (const char* name), (""), (name), false, "Adds.")
Con::addConstant("$Pi", TypeF32, &gPi, "Pi.");
// The name is again an identifier, and the call ends after the address, without the description
// that the constant above carries.
Con::addVariable(varName, TypeS32, &x);
