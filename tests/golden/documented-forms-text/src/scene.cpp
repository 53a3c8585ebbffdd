// A scene bound to the console through the documented forms.
#include "console/consoleTypes.h"

IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA( Scene, SceneSchema );

ConsoleFunctionGroupBegin( SceneFunctions, "Functions of scenes." );

/*! Gives the active scene.
    @return the scene
*/
ConsoleFunctionWithDocs( getActiveScene, ConsoleString, 1, 1, () )
{
   return "";
}

ConsoleFunctionGroupEnd( SceneFunctions );

/*!
 * Adds an object to the scene.
 * @param object the object
 */
ConsoleMethodWithDocs( Scene, add, ConsoleVoid, 3, 3, (SimObject object) )
{
}

/** Counts the scenes. */
ConsoleStaticMethodWithDocs( Scene, count, ConsoleInt, 2, 2, () )
{
   return 0;
}

void Scene::initPersistFields()
{
   addField( "gravity", TypeF32, NULL, "The pull of the scene." );
}

void registerScene()
{
   Con::addConstant( "$Scene::Layers", TypeS32, &gLayers, "How many layers a scene has." );
}
