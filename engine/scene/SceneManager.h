#pragma once
// Scenes by build index. A scene is a builder function that creates its objects
// in order; the order is the set-up order, so a manager another needs comes first.
#include <functional>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

namespace SceneManager {
// Registers (or replaces) the builder of a build index.
void Register(int buildIndex, std::string name, SceneBuilder builder);
bool IsRegistered(int buildIndex);
const std::string& SceneName(int buildIndex);

// Replaces every object except those kept across loads with the scene's objects;
// the scene becomes the active one. Asked for during a frame, the load happens at
// the end of that frame; while another load or unload is under way (by a callback
// of the objects it destroys or builds), right after it; otherwise at once. An
// unknown index is refused with an error in the log.
bool LoadScene(int buildIndex);
// Adds the scene's objects to what is loaded; the active scene stays.
bool LoadSceneAdditive(int buildIndex);
// Destroys the objects of one loaded scene; asked for during a frame, at its end.
void UnloadScene(int buildIndex);

int GetActiveSceneIndex();
std::vector<int> LoadedScenes();
bool IsLoaded(int buildIndex);

// Called after each scene has been built and its objects woken.
void AddSceneLoadedListener(std::function<void(int buildIndex)> listener);

// Forgets the loaded scenes and pending loads (the registered builders stay).
void Reset();
// Runs the loads and unloads asked for during the frame, in order; the frame loop calls it.
void ProcessPendingLoads();
bool HasPendingLoads();
}  // namespace SceneManager

}  // namespace engine
