---@meta
-- All that Marchland shows to scripts. Give this folder to a Lua language server as a library.
--
-- Vectors, colours and other records are copied when they are read: `t.position.x = 1` changes the copy, not `t`.
-- Lists that are passed or returned are plain tables, counted from 1. A field that is a list or a map is a live view:
-- index it, assign to its entries, use `#`, `pairs` and `ipairs`, or assign it a whole table.
-- Where a string is wanted a number stands in for its text, except as the key of a map. A string is never a number, and
-- NaN is no coordinate. A wrong argument, a failed operation and an assignment to a member that does not exist are
-- errors that begin with "native error: ".

--#region Values and the application

---The version of the installed package, as the host reports it.
---@type integer
INSTALL_VERSION = 0

---Logs "LUA: " and the values with tabs between them, but only while `GlobalVars.DEBUG` is set.
---@param ... any
function print_debug(...) end

---Logs "LUA: " and the values with tabs between them, as a warning.
---@param ... any
function print_warn(...) end

---Yours to define, while main.lua runs: it hears each error line, followed by a line feed and the traceback.
---@param text string
function __G__TRACKBACK__(text) end

---The running program and its game clock.
---@class App
---@field frameCount integer The number of this frame; the first is 1. Read-only.
---@field time number Seconds of game time since the start. Read-only.
---@field deltaTime number The length of this frame in seconds of game time. Read-only.
---@field unscaledDeltaTime number The same without the time scale. Read-only.
---@field timeScale number How fast game time runs from the next frame on, 0 to 100.
---@field persistentDataPath string The folder that outlives updates. Read-only.
App = {}

---Ends the program after this frame.
---@param status? integer The exit status, 0 to 255; 0 when left out.
function App.Quit(status) end

---A point or direction in a plane. Two vectors multiply axis by axis.
---@class Vector2
---@field x number The first coordinate.
---@field y number The second coordinate.
---@field length number Its distance from the origin. Read-only.
---@operator add(Vector2): Vector2
---@operator sub(Vector2): Vector2
---@operator mul(number|Vector2): Vector2
---@operator div(number): Vector2
---@operator unm: Vector2
Vector2 = {}

---A coordinate that is left out is 0.
---@param x? number
---@param y? number
---@return Vector2
function Vector2.new(x, y) end

---A point or direction in space. Two vectors multiply axis by axis.
---@class Vector3
---@field x number To the right.
---@field y number Up.
---@field z number Forward.
---@field length number Its distance from the origin. Read-only.
---@field normalized Vector3 The same direction at length 1; zero when it has none. Read-only.
---@operator add(Vector3): Vector3
---@operator sub(Vector3): Vector3
---@operator mul(number|Vector3): Vector3
---@operator div(number): Vector3
---@operator unm: Vector3
Vector3 = {}

---A coordinate that is left out is 0.
---@param x? number
---@param y? number
---@param z? number
---@return Vector3
function Vector3.new(x, y, z) end

---The dot product.
---@param other Vector3
---@return number
function Vector3:Dot(other) end

---The cross product: right across up is forward.
---@param other Vector3
---@return Vector3
function Vector3:Cross(other) end

---Four numbers, as shaders take them.
---@class Vector4
---@field x number The first.
---@field y number The second.
---@field z number The third.
---@field w number The fourth.
---@operator add(Vector4): Vector4
---@operator sub(Vector4): Vector4
---@operator mul(number|Vector4): Vector4
---@operator div(number): Vector4
---@operator unm: Vector4
Vector4 = {}

---A number that is left out is 0.
---@param x? number
---@param y? number
---@param z? number
---@param w? number
---@return Vector4
function Vector4.new(x, y, z, w) end

---A rotation. `a * b` is b's rotation and then a's; `q * v` rotates a vector.
---@class Quaternion
---@field x number The axis's x times the sine of half the angle.
---@field y number The axis's y times the sine of half the angle.
---@field z number The axis's z times the sine of half the angle.
---@field w number The cosine of half the angle.
---@field angles Vector3 As Euler angles in degrees, each from 0 up to 360. Read-only.
---@operator mul(Quaternion): Quaternion
---@operator mul(Vector3): Vector3
Quaternion = {}

---Without arguments, no rotation.
---@param x? number
---@param y? number
---@param z? number
---@param w? number
---@return Quaternion
function Quaternion.new(x, y, z, w) end

---From angles in degrees, applied about z, then x, then y.
---@param x number
---@param y number
---@param z number
---@return Quaternion
function Quaternion.Euler(x, y, z) end

---The rotation that faces a direction.
---@param forward Vector3
---@param up? Vector3 The world's up when left out.
---@return Quaternion
function Quaternion.LookRotation(forward, up) end

---Channels from 0 to 1. Arithmetic works on all four.
---@class Color
---@field r number Red.
---@field g number Green.
---@field b number Blue.
---@field a number Opacity.
---@operator add(Color): Color
---@operator sub(Color): Color
---@operator mul(number|Color): Color
---@operator div(number): Color
---@operator unm: Color
Color = {}

---What is left out is as in opaque black.
---@param r? number
---@param g? number
---@param b? number
---@param a? number
---@return Color
function Color.new(r, g, b, a) end

---A rectangle, from a corner towards rising coordinates.
---@class Rect
---@field x number The lowest x.
---@field y number The lowest y.
---@field width number Its size along x.
---@field height number Its size along y.
Rect = {}

---A number that is left out is 0.
---@param x? number
---@param y? number
---@param width? number
---@param height? number
---@return Rect
function Rect.new(x, y, width, height) end

---Whether the point is inside or on an edge.
---@param point Vector2
---@return boolean
function Rect:Contains(point) end

--#endregion

--#region The scene

---Anything with an identity. One object is one Lua value, so `==` and table keys work. To use one that has been
---destroyed is an error.
---@class Object
Object = {}

---Work that takes several frames. It does nothing until a component starts it, which can be done once.
---@class Routine
Routine = {}

---Names a started routine. It is harmless once that has ended.
---@class RoutineHandle
RoutineHandle = {}

---The names of the 32 layers.
---@class Layers
Layers = {}

---The number of a layer; -1 when there is none of that name.
---@param name string
---@return integer
function Layers.Find(name) end

---The mask that holds these layers. An unknown name is an error.
---@param names string[]
---@return integer
function Layers.Mask(names) end

---Whose axes are meant.
---@enum Space
Space = {
    WORLD = 0, -- The world's.
    SELF = 1, -- The transform's own.
}

---A named thing in the scene: a transform and components. The methods that take and give plain numbers allocate
---nothing, so prefer them in what runs every frame.
---@class SceneObject : Object
---@field name string What `Find` knows it by.
---@field tag string What `FindWithTag` knows it by.
---@field layer integer|string Reads as a number from 0 to 31; a layer's name can be assigned too.
---@field active boolean The object's own switch.
---@field activeInScene boolean It and all its ancestors are active, and it is no template. Read-only.
---@field transform Transform Its place in space and in the hierarchy. Read-only.
SceneObject = {}

---A new, active object: a root of the scene, or a child at its parent's origin.
---@param name string
---@param parent? Transform
---@return SceneObject
function SceneObject.new(name, parent) end

---Copies a template or an object with its descendants, as a new root of the scene.
---@param template SceneObject
---@return SceneObject
function SceneObject.Copy(template) end

---The first active object of that name, or at a path such as "Keep/Gate". It walks the scene: keep the result.
---@param name string
---@return SceneObject?
function SceneObject.Find(name) end

---The first active object with the tag.
---@param tag string
---@return SceneObject?
function SceneObject.FindWithTag(tag) end

---Adds a component. An unknown type is an error.
---@generic T : Component
---@param typeName `T`
---@return T
function SceneObject:AddComponent(typeName) end

---The first component of that type or of one derived from it.
---@generic T : Component
---@param typeName `T`
---@return T?
function SceneObject:GetComponent(typeName) end

---While the object is a root, loading a scene leaves it and its descendants alone.
function SceneObject:KeepAcrossScenes() end

---Destroys the object with its descendants at the end of the frame.
function SceneObject:Destroy() end

---Makes it the parent's last child, keeping its position, rotation and scale in the world.
---@param parent SceneObject|Transform
function SceneObject:SetParent(parent) end

---The parent transform; nil at the root.
---@return Transform?
function SceneObject:GetParent() end

---Gives the position relative to the parent.
---@return number x
---@return number y
---@return number z
function SceneObject:GetPosition() end

---Sets the position relative to the parent.
---@param x number
---@param y number
---@param z number
function SceneObject:SetPosition(x, y, z) end

---Gives the position in the world.
---@return number x
---@return number y
---@return number z
function SceneObject:GetWorldPosition() end

---Sets the position in the world.
---@param x number
---@param y number
---@param z number
function SceneObject:SetWorldPosition(x, y, z) end

---Gives the Euler angles relative to the parent, in degrees from 0 up to 360.
---@return number x
---@return number y
---@return number z
function SceneObject:GetRotation() end

---Sets the Euler angles relative to the parent, in degrees.
---@param x number
---@param y number
---@param z number
function SceneObject:SetRotation(x, y, z) end

---Gives the Euler angles in the world, in degrees from 0 up to 360.
---@return number x
---@return number y
---@return number z
function SceneObject:GetWorldRotation() end

---Sets the Euler angles in the world, in degrees.
---@param x number
---@param y number
---@param z number
function SceneObject:SetWorldRotation(x, y, z) end

---Gives the scale relative to the parent.
---@return number x
---@return number y
---@return number z
function SceneObject:GetScale() end

---Sets the scale relative to the parent. One number is for all three axes.
---@param x number
---@param y number
---@param z number
---@overload fun(self: SceneObject, scale: number)
function SceneObject:SetScale(x, y, z) end

---Turns the forward axis to a point in the world.
---@param x number
---@param y number
---@param z number
function SceneObject:LookAt(x, y, z) end

---How a tween eases: the number passed as `ease`.
---@alias Ease
---| 0 # OutQuad, as any number not listed here
---| 1 # Linear
---| 2 # InSine
---| 3 # OutSine
---| 4 # InOutSine
---| 5 # InQuad
---| 6 # OutQuad
---| 7 # InOutQuad
---| 8 # InCubic
---| 9 # OutCubic
---| 10 # InOutCubic
---| 11 # InQuart
---| 12 # OutQuart
---| 13 # InOutQuart
---| 14 # InQuint
---| 15 # OutQuint
---| 16 # InOutQuint
---| 17 # InExpo
---| 18 # OutExpo
---| 19 # InOutExpo
---| 20 # InCirc
---| 21 # OutCirc
---| 22 # InOutCirc
---| 23 # InElastic
---| 24 # OutElastic
---| 25 # InOutElastic
---| 26 # InBack
---| 27 # OutBack
---| 28 # InOutBack
---| 29 # InBounce
---| 30 # OutBounce
---| 31 # InOutBounce

---Moves the object to a point in the world. Its earlier tweens go on: call `KillTween` first to stop them.
---`ease` is one of the numbers of `Ease`; any other number is 6, quad out.
---@param x number
---@param y number
---@param z number
---@param duration number In seconds.
---@param ease Ease
---@param onComplete? fun()
---@param onUpdate? fun()
---@overload fun(self: SceneObject, point: Vector3, duration: number, ease: Ease, onComplete?: fun(), onUpdate?: fun())
---@overload fun(self: SceneObject, x: number, y: number, z: number, duration: number, ease: Ease, delay: number, onComplete?: fun(), onUpdate?: fun())
function SceneObject:TweenMove(x, y, z, duration, ease, onComplete, onUpdate) end

---Stops the object's tweens where they are, without completing them.
function SceneObject:KillTween() end

---A piece of behaviour or data on a scene object.
---@class Component : Object
---@field sceneObject SceneObject The object it is on. Read-only.
---@field transform Transform That object's transform. Read-only.
---@field enabled boolean The component's own switch.
Component = {}

---Runs the routine's first step now. It ends when the object is deactivated or the component destroyed.
---@param routine Routine
---@return RoutineHandle
function Component:StartRoutine(routine) end

---Ends a routine that was started.
---@param routine RoutineHandle
function Component:StopRoutine(routine) end

---Takes the component off its object at the end of the frame. An error for a transform.
function Component:Destroy() end

---The place of a scene object in space and in the hierarchy. Angles are Euler angles in degrees.
---@class Transform : Component
---@field position Vector3 In the world.
---@field rotation Quaternion In the world.
---@field angles Vector3 The rotation in the world, each angle from 0 up to 360.
---@field worldScale Vector3 The scale with that of the ancestors. Read-only.
---@field localPosition Vector3 Relative to the parent.
---@field localRotation Quaternion Relative to the parent.
---@field localAngles Vector3 The rotation relative to the parent.
---@field localScale Vector3 Relative to the parent.
---@field right Vector3 Its x axis in the world. Read-only.
---@field up Vector3 Its y axis in the world. Read-only.
---@field forward Vector3 Its z axis in the world. Read-only.
---@field parent Transform? Nil at the root. Assigning it keeps the pose in the world.
---@field childCount integer How many children it has. Read-only.
Transform = {}

---Makes it the parent's last child, or a root for nil.
---@param parent Transform?
---@param keepWorldPose? boolean With false it keeps its local values instead.
function Transform:SetParent(parent, keepWorldPose) end

---A child, counted from 1 to `childCount`.
---@param i integer
---@return Transform
function Transform:GetChild(i) end

---The descendant at a path of names such as "Keep/Gate", active or not.
---@param path string
---@return Transform?
function Transform:Find(path) end

---Moves it by world units.
---@param offset Vector3
---@param space? Space `Space.SELF` when left out.
function Transform:Translate(offset, space) end

---Turns it by Euler angles.
---@param degrees Vector3
---@param space? Space `Space.SELF` when left out.
function Transform:Rotate(degrees, space) end

---The parent transform; nil at the root.
---@return Transform?
function Transform:GetParent() end

---Gives the position relative to the parent.
---@return number x
---@return number y
---@return number z
function Transform:GetPosition() end

---Sets the position relative to the parent.
---@param x number
---@param y number
---@param z number
function Transform:SetPosition(x, y, z) end

---Gives the position in the world.
---@return number x
---@return number y
---@return number z
function Transform:GetWorldPosition() end

---Sets the position in the world.
---@param x number
---@param y number
---@param z number
function Transform:SetWorldPosition(x, y, z) end

---Gives the Euler angles relative to the parent, in degrees from 0 up to 360.
---@return number x
---@return number y
---@return number z
function Transform:GetRotation() end

---Sets the Euler angles relative to the parent, in degrees.
---@param x number
---@param y number
---@param z number
function Transform:SetRotation(x, y, z) end

---Gives the Euler angles in the world, in degrees from 0 up to 360.
---@return number x
---@return number y
---@return number z
function Transform:GetWorldRotation() end

---Sets the Euler angles in the world, in degrees.
---@param x number
---@param y number
---@param z number
function Transform:SetWorldRotation(x, y, z) end

---Gives the scale relative to the parent.
---@return number x
---@return number y
---@return number z
function Transform:GetScale() end

---Sets the scale relative to the parent. One number is for all three axes.
---@param x number
---@param y number
---@param z number
---@overload fun(self: Transform, scale: number)
function Transform:SetScale(x, y, z) end

---Turns the forward axis to a point in the world.
---@param x number
---@param y number
---@param z number
function Transform:LookAt(x, y, z) end

---Functions that write into a vector which the script already has, in place of making a new one.
---@class ExtendFunc
ExtendFunc = {}

---Writes three numbers into the vector.
---@param vector Vector3
---@param x number
---@param y number
---@param z number
function ExtendFunc.SetXYZ(vector, x, y, z) end

---Writes the transform's local position into the vector.
---@param vector Vector3
---@param transform Transform
function ExtendFunc.SetLocalPosition(vector, transform) end

---Writes the transform's world position into the vector.
---@param vector Vector3
---@param transform Transform
function ExtendFunc.SetWorldPosition(vector, transform) end

--#endregion

--#region Services, files and the host

---The switches that the scripts and the framework share.
---@class GlobalVars
---@field IsUseAB boolean UI packages come from bundles, not from loose files. True at first.
---@field DEBUG boolean Switches on `print_debug` and the framework's progress lines. False at first.
---@field IS_SMALL boolean Small-package mode: set at start-up when the package holds res/splitEx.aa.
---@field SMALL_CNDURL string The content server's base address in small-package mode, ending in "/".
---@field IsGoogleScrollOpen integer The cameras obey the wheel only while this is 1, as it is at first.
---@field DEBUG_LOG_FILE boolean For the scripts' own use. False at first.
---@field DEBUG_GC boolean For the scripts' own use. False at first.
---@field LANFGUAGE_TYPE integer For the scripts' own use. 1 at first.
---@field LANFGUAGE_MAP table<string, boolean> For the scripts' own use. Empty at first.
---@field C_VERSION integer For the scripts' own use. 3 at first.
GlobalVars = {}

---File access. A short path is looked for under each search root in turn, and the answer is remembered, a miss too.
---A full path that begins with "jar" lies inside the installed package.
---@class FileUtil
---@field Instance FileUtil The one service. Read-only.
---@field isLocalTest integer On the class itself: anything but 0 means that files carry no XOR layer.
FileUtil = {}

---Works out the two roots and small-package mode. Start-up has done so already.
function FileUtil:Initialize() end

---The folder for this install version's updates, ending in "/". It may not exist yet.
---@return string
function FileUtil:GetWritablePath() end

---The installed package's data folder, without a final "/".
---@return string
function FileUtil:GetNativePath() end

---Replaces the search roots, which also serve `require`. What is remembered stays.
---@param roots string[] Each ends in "/".
function FileUtil:SetSearchPath(roots) end

---Removes all search roots. What is remembered stays.
function FileUtil:ClearSearchPath() end

---Forgets where one short path was found, or where all were.
---@param shortPath? string
function FileUtil:ClearCachePath(shortPath) end

---The file under the first search root that holds it; "" when none does.
---@param shortPath string
---@return string
function FileUtil:GetFullPath(shortPath) end

---`GetFullPath` of "video/" and the path.
---@param path string
---@return string
function FileUtil:GetVideoPath(path) end

---`GetFullPath` of "audio/" and the path.
---@param path string
---@return string
function FileUtil:GetAudioPath(path) end

---`GetFullPath` of the prefix and the path.
---@param path string
---@param prefix string
---@return string
function FileUtil:GetTexturePath(path, prefix) end

---Whether a search root holds the file or, for a full path, whether it is there.
---@param path string
---@param isFullPath? boolean
---@return boolean
function FileUtil:IsFileExist(path, isFullPath) end

---Whether the installed package holds the file, whatever the search roots are.
---@param shortPath string
---@return boolean
function FileUtil:IsFileInNative(shortPath) end

---The file's length in bytes. An error when no search root holds it.
---@param shortPath string
---@return integer
function FileUtil:GetFileSize(shortPath) end

---The file without its XOR layer; nil when there is no such file.
---@param fullPath string
---@param noEncrypt? boolean The file has no such layer.
---@return string?
function FileUtil:GetBytesByFullPath(fullPath, noEncrypt) end

---The source of a module, as `require` finds it; nil when no search root holds it.
---@param moduleName string
---@return string?
function FileUtil:GetLuaBytes(moduleName) end

---A file of the file system, without its cipher layer if it has one. An error when it is missing or damaged.
---@param path string
---@return string
function FileUtil:ReadAllBytes(path) end

---A file of the file system as text: UTF-8, unless a byte-order mark says otherwise. An error when it is missing.
---@param path string
---@return string
function FileUtil:ReadAllText(path) end

---Adds the text to the end of a file, which is made when missing.
---@param path string
---@param text string
function FileUtil:AppendAllText(path, text) end

---Deletes a file. A missing file is no error; a missing folder is.
---@param path string
function FileUtil:DeleteFile(path) end

---Whether the file system has the file.
---@param path string
---@return boolean
function FileUtil:FileExists(path) end

---Whether the file system has the folder.
---@param path string
---@return boolean
function FileUtil:DirectoryExists(path) end

---Makes the folder and its missing parents.
---@param path string
function FileUtil:CreateDirectory(path) end

---Asks that `FunctionUtil.UnZipFile` read entry names as UTF-8. It reads them so already, before this call and after
---alike: see `FunctionUtil.UnZipFile`. A name that is not valid UTF-8 is never read as UTF-8, since its invalid bytes
---would all become U+FFFD and two such names one file. So this changes nothing; it is kept for the scripts that call it.
function FileUtil:Test() end

---The bridge to the host activity. Both sides send event texts: `{"event": NAME, "params": {...}}`.
---@class SDKApi
---@field Instance SDKApi The one service. Read-only.
SDKApi = {}

---Asks the host for the install version and local-test mode. Start-up has done so already.
function SDKApi:Initialize() end

---The version of the installed package.
---@return integer
function SDKApi:GetInstallVersion() end

---Sends an event and waits for the answer. A desktop answers "" to all but getGameInfo and getIsLocalTest.
---@param event string
---@return string
function SDKApi:InvokeSDK(event) end

---Sends an event that has no answer.
---@param event string
function SDKApi:InvokeSDKOnMainThread(event) end

---Sets the one function that hears the host's events, and also "ApplicationFocus" (with `focus`) and "OnLowMemory".
---@param callback fun(event: string)? Nil clears it; events are then dropped.
function SDKApi:RegSDKCallback(callback) end

---Hands an event to that function, as if the host had sent it.
---@param event string
function SDKApi:OnSDKCallback(event) end

---The remote log: a copy of the logged lines over TCP, as plain UTF-8. Sending never waits. While the server cannot be
---reached the newest 1 MiB is kept, and each new text tries to connect again. While it is connected but falls behind,
---the newest 64 MiB wait for it. Whatever is dropped beyond that is counted once on the console, not on the log.
---@class ServerLog
---@field Instance ServerLog The one service. Read-only.
---@field enabled boolean Texts are dropped while this is false.
ServerLog = {}

---Enables the log; the first text connects. A host with ".com" or ".net" in it is looked up at once, which may fail.
---@param host string
---@param port integer
function ServerLog:Start(host, port) end

---Disables the log, closes the connection and forgets what was not sent.
function ServerLog:Stop() end

---Sends a text as it is, after those that wait. No line feed is added.
---@param text string?
function ServerLog:Send(text) end

--#endregion

--#region Bundles and the object pool

---A resource or data record. One loaded from a bundle is destroyed when that bundle is unloaded.
---@class Asset : Object
---@field name string Its name in the bundle.
Asset = {}

---A `.txt` or `.bytes` asset.
---@class TextAsset : Asset
---@field bytes string The content as it was stored. Read-only.
---@field text string The same. Read-only.
TextAsset = {}

---A loaded bundle.
---@class Bundle : Object
---@field name string What references call it. Read-only.
Bundle = {}

---Whether it has an asset of that name.
---@param asset string
---@return boolean
function Bundle:Contains(asset) end

---The names of all its assets.
---@return string[]
function Bundle:AssetNames() end

---The asset, or a template's root; nil when there is none of that name. A broken one is an error.
---@param asset string
---@return Asset|SceneObject|nil
function Bundle:LoadAsset(asset) end

---Unloads it with all that was loaded from it. For a bundle that came over HTTP; `ABManager` releases its own.
function Bundle:Destroy() end

---Loads bundles with their dependencies, each file once. Every `LoadBundle` and `LoadAsset` is one request, and once
---answered holds one reference of its bundle, even when it found nothing. A request for a loaded bundle is answered at
---once, any other in a later frame.
---@class ABManager : Object
---@field Instance ABManager The one manager. Read-only.
---@field KRVTMaxLoadNumPerFrame integer No request starts in a frame once the files in flight and the requests started in it add up to this (10000).
---@field usedAbFiles string[] The lines for `DumpAllUsedFiles`. Only scripts fill it.
---@field abNameToHash table<string, string> From a bundle's name to that of its file in small-package mode.
ABManager = {}

---Loads the manifest "AssetBundles" over the search roots, then calls back. Without a usable manifest it logs an error
---instead. A request made before it has called back is an error.
---@param callback fun()?
function ABManager:Init(callback) end

---Hands over finished loads and starts queued ones. The framework calls it every frame.
function ABManager:Update() end

---Requests a bundle with all it needs. The callback gets nil when the bundle's file did not load.
---@param name string
---@param callback fun(bundle: Bundle?)?
---@param changeToHash boolean? Has no effect.
function ABManager:LoadBundle(name, callback, changeToHash) end

---Requests a bundle, then calls back with one of its assets. A missing or broken one gets an error line, and no call.
---@param bundle string
---@param asset string
---@param callback fun(asset: Asset|SceneObject)?
function ABManager:LoadAsset(bundle, asset, callback) end

---The bundle if it is loaded. Takes no reference.
---@param name string
---@return Bundle?
function ABManager:KRVTGetBundle(name) end

---Gives back one reference of the bundle, and releases it when none is left.
---@param bundle string
---@param asset string? Has no effect.
function ABManager:DisposeAsset(bundle, asset) end

---Cancels the bundle's pending requests if it has any. Else ends all its references and unloads it, with the
---dependencies that nothing else holds; it stays while another requested bundle needs it.
---@param name string
---@param depth integer? With anything but 0, the default, the references are kept and hold the bundle.
---@param changeToHash boolean? Has no effect.
function ABManager:DisposeBundle(name, depth, changeToHash) end

---Unloads every bundle, whoever holds it.
---@param clearAll boolean? Also does `Clear` and unloads the manifest, so that `Init` is needed again.
function ABManager:DisposeAllBundle(clearAll) end

---Forgets all requests and loaded bundles without unloading any.
function ABManager:Clear() end

---Makes the loaded bundle `main` hold those of `set` that are loaded.
---@param main string
---@param set string[]
function ABManager:AddRelation(main, set) end

---Takes a loading reference, which keeps the bundle from being released as a dependency.
---@param name string
function ABManager:AddLoadingRef(name) end

---Gives back a loading reference.
---@param name string
function ABManager:SubLoadingRef(name) end

---Whether the bundle has a loading reference, as it does while a load that includes it runs.
---@param name string
---@return boolean
function ABManager:IsLoadingRef(name) end

---Whether the search roots hold the bundle and all it needs; always so in small-package mode. The first that is
---missing gets an error line.
---@param name string
---@return boolean
function ABManager:CheckDependencies(name) end

---Writes the loaded bundles with their reference counts to the console.
function ABManager:DumpAllBundle() end

---Writes `usedAbFiles` to the file `E:\allFiles.txt`, one a line.
---@param needSort boolean Sorts the list first.
function ABManager:DumpAllUsedFiles(needSort) end

---The name of the bundle's file, which differs from its own only in small-package mode.
---@param name string
---@param tag string? Has no effect.
---@return string
function ABManager:ChangeToHashBundleName(name, tag) end

---Fetches the content server's hash manifest over the next frames, stores it, and deletes the cached bundles that it
---makes stale. While `abNameToHash` is empty it reads the manifest under the search roots instead.
function ABManager:SaveBundleHash() end

---Hands out copies of templates and takes them back for reuse. An object's key is its template's name.
---@class ObjectPoolManager : Object
ObjectPoolManager = {}

---The one pool.
---@return ObjectPoolManager
function ObjectPoolManager.GetInstance() end

---Calls back with an active object that outlives scenes and recycles itself: at once with an idle one, else with a new
---one when the template has loaded. A missing template gets an error line, and no call.
---@param bundle string
---@param template string
---@param aliveTime number In seconds.
---@param callback fun(object: SceneObject)?
function ObjectPoolManager:GetObjFromPool(bundle, template, aliveTime, callback) end

---Deactivates an object and makes it idle. Give an object back only once for each time it was handed out.
---@param object SceneObject
---@param key string
function ObjectPoolManager:RecycleObj(object, key) end

---Destroys a key's objects, idle or not, and cancels its pending creations.
---@param key string? Nil for every key.
function ObjectPoolManager:ClearAll(key) end

---The component of every pooled object.
---@class ObjectPoolItem : Component
---@field AliveTime number The seconds that `StartObj` waits.
---@field KeyName string The key under which the object goes back.
ObjectPoolItem = {}

---Begins the wait after which the object recycles itself. The pool does this when it hands the object out.
function ObjectPoolItem:StartObj() end

---Gives the object back to the pool now.
function ObjectPoolItem:Recycle() end

--#endregion

--#region HTTP

---The fields of a form post, in order. It is sent URL-encoded, or as multipart once it holds bytes.
---@class HttpForm
HttpForm = {}

---A form without fields.
---@return HttpForm
function HttpForm.new() end

---Adds a text field. A name may come more than once.
---@param name string
---@param text string
function HttpForm:AddText(name, text) end

---Adds a field that is sent as a file.
---@param name string
---@param bytes string
---@param fileName? string "<name>.dat" when left out.
---@param mediaType? string "application/octet-stream" when left out.
function HttpForm:AddBytes(name, bytes, fileName, mediaType) end

---HTTP requests; docs/http.md tells more. Each ends in a callback in a later frame. None has a time-out or is retried.
---@class CWebRequest : Component
---@field Instance CWebRequest The service; nil once it has been destroyed. Read-only.
---@field Persistent boolean Whether it outlives its scene: set on the start scene's copy, not on one made on demand.
CWebRequest = {}

---Fetches a text.
---@param url string
---@param success? fun(text: string) The body as UTF-8, read in the character set that the server declares.
---@param failure? fun(error: string)
function CWebRequest:Get(url, success, failure) end

---Posts a form, and ends as `Get` does.
---@param url string
---@param form HttpForm
---@param success? fun(text: string)
---@param failure? fun(error: string)
function CWebRequest:Post(url, form, success, failure) end

---Sends bytes with PUT and no content type.
---@param url string
---@param bytes string
---@param callback? fun(taken: boolean)
function CWebRequest:KRVTUploadByPut(url, bytes, callback) end

---Fetches a PNG or JPEG as a compressed texture. A failed fetch is an error line and no callback.
---@param url string A web address, "file://<path>" or a "jar" path.
---@param callback? fun(texture: Texture2D) Bytes that are no image give a blank texture.
---@param sync? boolean Reads a local file and calls back before returning; a missing one is then an error.
function CWebRequest:GetLoadedTexture(url, callback, sync) end

---Fetches and loads a bundle, which stays loaded until you destroy it.
---@param url string A web address, "file://<path>" or a "jar" path.
---@param callback? fun(bundle: Bundle?) nil after a failure.
function CWebRequest:KRVTGetRemoteBundle(url, callback) end

---Fetches and decodes a sound. A failure is an error line and no callback.
---@param url string A web address, "file://<path>" or a "jar" path.
---@param callback? fun(clip: AudioClip)
---@param type? AudioType Whichever the bytes turn out to be when left out.
function CWebRequest:KRVTGetAudioClip(url, callback, type) end

---Downloads a file under the name that ends its address, by way of "<name>.temp", which a failure keeps.
---@param url string
---@param folder string It exists, and ends in "/".
---@param progress? fun(done: number, total: number) In bytes; the total is 0 when the server does not say.
---@param failure? fun(error: string)
---@param completion? fun(url: string)
---@param breakpoint? boolean Goes on from what "<name>.temp" holds while the server's file is the version it began with, or finishes moving a whole "<name>.temp.whole" into place.
function CWebRequest:DownloadFile(url, folder, progress, failure, completion, breakpoint) end

---Posts a form, and ends as `CWebRequest:Get` does.
---@param url string
---@param fields string[] Name, value, name, value and so on; an odd count is an error.
---@param success? fun(text: string)
---@param failure? fun(error: string)
function FunctionUtil.RequestByPost(url, fields, success, failure) end

---Posts JSON and holds up the game until the server answers, 30 seconds at most. A failure is an error.
---@param url string
---@param body string
function FunctionUtil.SendToWeiXin(url, body) end

---Adds a UI package: with `LoadUIBundle` while `GlobalVars.IsUseAB` is set, else with `LoadUIFile`.
---@param name string
---@param folder? string Only for loose files.
---@param callback? fun(name: string)
function FunctionUtil.AddPackage(name, folder, callback) end

---Adds a UI package from the bundles "ui/<name in lower case>_desc.ab" and "ui/<the same>.ab", and takes a reference
---to each. When one of them cannot be loaded there is no package and no callback.
---@param name string
---@param callback? fun(name: string)
function FunctionUtil.LoadUIBundle(name, callback) end

---Adds a UI package at once from "Assets/<folder><name>_fui.bytes" and the images beside it; platforms 2 and 7 only.
---@param name string
---@param folder string Ends in "/".
---@param callback? fun(name: string)
function FunctionUtil.LoadUIFile(name, folder, callback) end

---What every loader in a package is. It looks for an address that does not begin with "ui://" over the search roots.
---Set its fields before its address.
---@class GameLoader : Loader
---@field prePath string Put before the address to form the short path; "logintexture/" at first.
---@field autoFree boolean Destroys the texture when the loader lets go of it; off at first.
---@field sync boolean Reads and decodes the image at once, not over the next frames; off at first.
GameLoader = {}

---A loader with no parent.
---@return GameLoader
function GameLoader.new() end

--#endregion

--#region Graphics

---How a texture is read between its pixels.
---@enum TextureFilter
TextureFilter = {
    POINT = 0, -- The nearest pixel.
    BILINEAR = 1, -- A blend of the nearest four.
}

---How a texture is read beyond its edges.
---@enum TextureWrap
TextureWrap = {
    REPEAT = 0, -- It tiles.
    CLAMP = 1, -- The edge goes on.
}

---What a render texture holds.
---@enum TargetFormat
TargetFormat = {
    COLOR = 0, -- Colours.
    COLOR_AND_DEPTH = 1, -- Colours, and the depths that a camera needs to draw them.
    DEPTH = 2, -- The depths of the shadow casters, read from the red channel.
}

---Anything a shader can sample. Its pixels count from 0, from the bottom-left.
---@class Texture : Asset
---@field width integer In pixels. Read-only.
---@field height integer In pixels. Read-only.
---@field filter TextureFilter How it is read between its pixels.
---@field wrap TextureWrap How it is read beyond its edges.
Texture = {}

---Frees it now, where otherwise it would go with its last user.
function Texture:Destroy() end

---A texture whose pixels can be read and written.
---@class Texture2D : Texture
Texture2D = {}

---A new texture, transparent black.
---@param width integer
---@param height integer
---@return Texture2D
function Texture2D.new(width, height) end

---The colour of a pixel. One outside the texture is an error.
---@param x integer
---@param y integer
---@return Color
function Texture2D:GetPixel(x, y) end

---Changes a pixel. The next draw shows it.
---@param x integer
---@param y integer
---@param color Color
function Texture2D:SetPixel(x, y, color) end

---Square slices of one channel.
---@class TextureArray : Texture
---@field sliceCount integer How many slices it has. Read-only.
TextureArray = {}

---A texture that a camera or an effect draws into.
---@class RenderTexture : Texture
RenderTexture = {}

---A new render texture, transparent black.
---@param width integer
---@param height integer
---@param format? TargetFormat COLOR_AND_DEPTH when left out.
---@return RenderTexture
function RenderTexture.new(width, height, format) end

---A copy of what it holds now. This waits for the device: keep it out of what runs every frame.
---@return Texture2D
function RenderTexture:ReadPixels() end

---Returns a temporary target, such as a blurred screenshot, to its pool. For any other texture it is an error.
function RenderTexture:GiveBack() end

---Triangles, whose front is the side from which they run clockwise. Its lists are read and assigned whole; a change
---that would break the mesh is an error and changes nothing.
---@class Mesh : Asset
---@field vertices Vector3[] Assigning another number of them drops the normals, coordinates and colours.
---@field triangles integer[] Three indices a triangle, counted from 0.
---@field normals Vector3[] None, or one for each vertex.
---@field uvs Vector2[] Texture coordinates: none, or one for each vertex.
---@field colors Color[] None, or one for each vertex.
Mesh = {}

---A new, empty mesh.
---@return Mesh
function Mesh.new() end

---A built-in mesh, which all its users share.
---@param name "quad"|"cube"|"sphere"
---@return Mesh
function Mesh.Builtin(name) end

---Empties it, as is needed before it gets fewer vertices than its triangles use.
function Mesh:Clear() end

---Frees it now, where otherwise it would go with its last user.
function Mesh:Destroy() end

---A value of a shader. A matrix is a list of 16 numbers, column by column. Colours and vectors read back as a Vector4,
---and an array of matrices as a list of lists.
---@alias ShaderValue number|Vector2|Vector3|Vector4|Color|Texture|number[]

---How something is drawn: see docs/shaders.md.
---@class Shader : Asset
---@field shaderName string What it calls itself, such as "Unlit/Color". Read-only.
Shader = {}

---A built-in shader.
---@param name "Unlit/Color"|"Unlit/Transparent"
---@return Shader
function Shader.Builtin(name) end

---A value that all shaders see; nil when it is not set.
---@param name string
---@return ShaderValue?
function Shader.GetGlobal(name) end

---Sets a value for all shaders; nil unsets it.
---@param name string
---@param value ShaderValue?
function Shader.SetGlobal(name, value) end

---Whether the global keyword is on.
---@param name string
---@return boolean
function Shader.IsKeywordEnabled(name) end

---Switches a global keyword.
---@param name string
---@param enabled boolean
function Shader.SetKeyword(name, enabled) end

---A shader with its values.
---@class Material : Asset
---@field shader Shader? Without one, nothing is drawn.
---@field renderQueue integer Lower queues draw first, and those above 2500 from back to front. -1 takes the shader's.
---@field instancing boolean Whether it may be used for instanced draws that have no scene objects.
Material = {}

---A new material, with the shader's default values.
---@param shader Shader
---@return Material
function Material.new(shader) end

---One of its own values; nil when it does not set it.
---@param name string
---@return ShaderValue?
function Material:GetValue(name) end

---Sets a value for all users of the material; nil unsets it.
---@param name string
---@param value ShaderValue?
function Material:SetValue(name, value) end

---A new material with the same shader and values.
---@return Material
function Material:Copy() end

---Frees it now, where otherwise it would go with its last user.
function Material:Destroy() end

---Whether a camera with a depth target sees a renderer.
---@enum ShadowCasting
ShadowCasting = {
    OFF = 0, -- It does not.
    ON = 1, -- It sees the fronts.
    TWO_SIDED = 2, -- It sees the backs too.
    SHADOWS_ONLY = 3, -- It does, and no other camera does.
}

---Draws its object, on the object's layer.
---@class Renderer : Component
---@field materials Material[] Each draws the whole shape once. They may be shared with other renderers.
---@field casting ShadowCasting Whether it casts a shadow.
---@field receivesShadows boolean Whether its shader is told to show shadows.
Renderer = {}

---Replaces its materials with copies that are its alone, and gives them. It is then drawn by itself.
---@return Material[]
function Renderer:OwnMaterials() end

---A value that holds for this renderer in place of its materials'; nil when there is none.
---@param valueName string
---@return ShaderValue?
function Renderer:GetOverride(valueName) end

---Sets such a value; nil takes it away.
---@param valueName string
---@param value ShaderValue?
function Renderer:SetOverride(valueName, value) end

---Draws the mesh of its object's MeshFilter. Renderers that share mesh and material are drawn together.
---@class MeshRenderer : Renderer
MeshRenderer = {}

---The mesh of its object.
---@class MeshFilter : Component
---@field mesh Mesh? It may be shared with other objects.
MeshFilter = {}

---What a camera starts its picture from.
---@enum ClearMode
ClearMode = {
    SKYBOX = 1, -- The background colour, for there is no sky to draw.
    SOLID_COLOR = 2, -- The background colour.
    DEPTH_ONLY = 3, -- What earlier cameras drew.
}

---When a camera renders.
---@enum CameraRenderType
CameraRenderType = {
    BASE = 0, -- By itself.
    OVERLAY = 1, -- Only in a base camera's stack, over that camera's picture.
}

---Looks along its object's forward axis. Screen points are pixels from the bottom-left.
---@class Camera : Component
---@field fieldOfView number Vertical, in degrees.
---@field orthographic boolean Without perspective.
---@field orthographicSize number Half the height of an orthographic view.
---@field nearClip number Nothing nearer is drawn.
---@field farClip number Nothing farther is drawn.
---@field cullingMask integer A bit for each layer that it sees: see `Layers.Mask`.
---@field clearMode ClearMode What its picture starts from.
---@field backgroundColor Color What shows where nothing is drawn.
---@field allowHdr boolean Kept for scripts; every target has 8 bits a channel.
---@field order integer Base cameras render from the lowest to the highest.
---@field targetTexture RenderTexture? What it draws into; nil is the screen.
---@field renderType CameraRenderType When it renders.
---@field stack Camera[] The overlay cameras that render after it, in order.
---@field pixelWidth integer Of its target. Read-only.
---@field pixelHeight integer Of its target. Read-only.
---@field aspect number Width over height. Read-only.
Camera = {}

---The first running camera whose object is tagged "MainCamera". Read-only.
---@type Camera?
Camera.main = nil

---The ray through a screen point, from the near plane on.
---@param point Vector2
---@return Vector3 origin
---@return Vector3 direction
function Camera:ScreenPointToRay(point) end

---Where a point of the world is seen. z is its distance in front of the camera, negative behind it.
---@param point Vector3
---@return Vector3
function Camera:WorldToScreenPoint(point) end

---Renders once, now, even while it is disabled. An error while a camera is rendering.
function Camera:Render() end

---The pipeline's settings for the camera on the same object.
---@class CameraData : Component
---@field postProcessing boolean Whether effects such as the fog apply to it.
---@field requiresDepthTexture boolean Lets transparent objects read the depths of the opaque ones.
CameraData = {}

---Whether a light tells shaders to show shadows.
---@enum LightShadows
LightShadows = {
    NONE = 0, -- It does not.
    HARD = 1, -- It does.
}

---A directional light along its object's forward axis. Shaders see the one that has been running longest.
---@class Light : Component
---@field color Color Its colour.
---@field intensity number What the colour is multiplied by.
---@field shadows LightShadows Whether it casts shadows.
Light = {}

---Draws the running cameras.
---@class Pipeline
---@field renderScale number The scene is drawn at this share of the screen's size, from 0.1 to 2. The UI stays sharp.
---@field renderer RendererAsset? The asset whose features the cameras use.
Pipeline = {}

---Makes the pipeline use a renderer asset while the component runs.
---@class PipelineSettings : Component
---@field renderer RendererAsset? The asset that the scene gave it. Read-only.
PipelineSettings = {}

---A list of full-screen effects.
---@class RendererAsset : Asset
---@field features RendererFeature[] In the order they draw. Read-only.
RendererAsset = {}

---One effect of a renderer asset, known by its `name`.
---@class RendererFeature : Asset
---@field active boolean Whether it draws.
RendererFeature = {}

---A flag among the settings of a volume.
---@class BoolParameter : Object
---@field value boolean The setting.
---@field overrides boolean The value counts only while this is true.
BoolParameter = {}

---A new parameter, to be assigned to a volume component.
---@param value boolean
---@param overrides? boolean True when left out.
---@return BoolParameter
function BoolParameter.new(value, overrides) end

---A number among the settings of a volume.
---@class FloatParameter : Object
---@field value number The setting.
---@field overrides boolean The value counts only while this is true.
FloatParameter = {}

---A new parameter, to be assigned to a volume component.
---@param value number
---@param overrides? boolean True when left out.
---@return FloatParameter
function FloatParameter.new(value, overrides) end

---A colour among the settings of a volume.
---@class ColorParameter : Object
---@field value Color The setting.
---@field overrides boolean The value counts only while this is true.
ColorParameter = {}

---A new parameter, to be assigned to a volume component.
---@param value Color
---@param overrides? boolean True when left out.
---@return ColorParameter
function ColorParameter.new(value, overrides) end

---The settings of one effect.
---@class VolumeComponent : Asset
---@field active boolean Its own switch, which an effect may heed.
VolumeComponent = {}

---Whether the effect would draw with these settings.
---@return boolean
function VolumeComponent:IsActive() end

---Whether the effect could be drawn a piece of the screen at a time.
---@return boolean
function VolumeComponent:IsTileCompatible() end

---Applies its settings to every camera while it runs.
---@class Volume : Component
---@field components VolumeComponent[] The settings of each effect.
---@field priority number A higher one is applied later, and so wins.
---@field weight number How far its overrides pull the values, from 0 to 1.
Volume = {}

---Its settings of one type, such as "HeightFogVolume". An unknown type is an error.
---@generic T : VolumeComponent
---@param typeName `T`
---@return T?
function Volume:FindComponent(typeName) end

--#endregion

--#region The UI toolkit

---Calls on game time that belong to no scene object. A timer runs until it is stopped or done, held or not.
---@class Timers
Timers = {}

---Calls the function once a frame.
---@param callback fun()
---@return Timer
function Timers.EveryFrame(callback) end

---Calls the function once, when that much game time has passed.
---@param seconds number
---@param callback fun()
---@return Timer
function Timers.After(seconds, callback) end

---A call that `Timers` will make.
---@class Timer
Timer = {}

---Ends it. That is safe inside its own function, and when it has already ended.
function Timer:Stop() end

---Hears a touch: what the finger came down on (nil on the empty stage), where it is on the screen, and its number.
---Each `On...` method fills one slot: another function replaces the last, and nil empties it.
---@alias TouchCallback fun(target: Widget?, x: number, y: number, finger: integer)

---The UI on the screen and the touches on it. UI pixels count from the top-left. See docs/ui.md.
---@class Stage
---@field root Container What is added to it is shown. It is as large as the screen. Read-only.
---@field wheelScrollVal number The wheel's value, which the cameras read in every frame. Nothing resets it.
---@field hitTestCamera Camera? Casts touches at the panels in the world; nil leaves that to the main camera.
---@field touchTarget Widget? What is under the current touch, or under the pointer. Read-only.
---@field isTouchOnUI boolean Whether there is such a widget, or was one that is destroyed. Read-only.
---@field touchCount integer The fingers that are down. Read-only.
---@field touchPosition Vector2 Of the current touch, or of the pointer. Read-only.
---@field focus Widget? The input that hears the keyboard.
Stage = {}

---Hears every finger come down, on the UI or not.
---@param callback TouchCallback?
function Stage.OnTouchBegin(callback) end

---Hears every finger move.
---@param callback TouchCallback?
function Stage.OnTouchMove(callback) end

---Hears every finger leave.
---@param callback TouchCallback?
function Stage.OnTouchEnd(callback) end

---The UI packages. `FunctionUtil.AddPackage` is the usual way to add one; adding one again replaces it.
---@class Packages
Packages = {}

---A new widget of the item's kind, with no parent.
---@param package string
---@param item string
---@return Widget
function Packages.Create(package, item) end

---Adds the package of two loaded bundles.
---@param descriptor Bundle
---@param resources Bundle
function Packages.AddFromBundles(descriptor, resources) end

---Adds a package without images from its XML.
---@param xml string
function Packages.AddFromText(xml) end

---Whether the package has been added.
---@param package string
---@return boolean
function Packages.Has(package) end

---Removes the package, if it is there. Widgets that were made from it stay.
---@param package string
function Packages.Remove(package) end

---Shows an item in the scene: a UI pixel is one local unit, and the item's pivot lies at the object's origin.
---@class WorldPanel : Component
---@field package string The item's package. Set it before the content is first used.
---@field item string The item to show; without one the content is an empty container.
---@field touchable boolean Whether touches can land on it.
---@field content Container Made on first use, and destroyed with the panel. Read-only.
WorldPanel = {}

---Anything in the UI. Its parent keeps it alive.
---@class Widget
---@field name string What `GetChild` finds it by.
---@field position Vector2 Of its pivot, in the parent's coordinates.
---@field size Vector2 In UI pixels.
---@field pivot Vector2 As shares of its size: (0, 0) is the top-left corner, (0.5, 0.5) the centre.
---@field visible boolean Whether it and its children are shown.
---@field alpha number From 0 to 1. It fades the children too.
---@field touchable boolean Whether it and its children can be touched.
---@field fillColor Color Of the rectangle behind it.
---@field tag string The tag of its display object; while that has none, of an ancestor's or of its panel's object.
---@field parent Container? What holds it. Read-only.
---@field displayObject SceneObject Stands for it in the scene, and is made on first use. Read-only.
Widget = {}

---Sets `position` without a vector.
---@param x number
---@param y number
function Widget:SetPosition(x, y) end

---Sets `size` without a vector.
---@param width number
---@param height number
function Widget:SetSize(width, height) end

---Takes the size of the screen and, as a child of the root, follows it from then on.
function Widget:FillScreen() end

---Where on the screen a point lies that counts from its top-left corner.
---@param point Vector2
---@return Vector2
function Widget:LocalToGlobal(point) end

---The other way round.
---@param point Vector2
---@return Vector2
function Widget:GlobalToLocal(point) end

---Names its display object.
---@param name string
function Widget:SetName(name) end

---Takes it off its parent. It can be added again.
function Widget:RemoveFromParent() end

---Ends it at once, with its children.
function Widget:Destroy() end

---Hears a click on it or on anything inside it.
---@param callback TouchCallback?
function Widget:OnClick(callback) end

---Hears a finger come down on it or on anything inside it.
---@param callback TouchCallback?
function Widget:OnTouchBegin(callback) end

---Hears that finger leave, wherever it then is.
---@param callback TouchCallback?
function Widget:OnTouchEnd(callback) end

---A widget with children, the later drawn over the earlier: a package's `<component>`.
---@class Container : Widget
---@field children Widget[] A copy of the list. Read-only.
Container = {}

---An empty one.
---@return Container
function Container.new() end

---Puts the child last, taking it from its parent.
---@param child Widget
function Container:AddChild(child) end

---The first child of that name, or else the first such descendant. An error when there is none.
---@param name string
---@return Widget
function Container:GetChild(name) end

---The same, but nil when there is none.
---@param name string
---@return Widget?
function Container:FindChild(name) end

---Destroys all its children.
function Container:DestroyChildren() end

---An error when it has no such controller.
---@param name string
---@return Controller
function Container:GetController(name) end

---An error when it has no such transition.
---@param name string
---@return Transition
function Container:GetTransition(name) end

---A choice among pages, which buttons select and on some of which children show.
---@class Controller
---@field page integer The page's number, from 0 as in the package.
---@field pageCount integer How many it has. Read-only.
Controller = {}

---Hears the page become another, by the user or by a script.
---@param callback fun()?
function Controller:OnChange(callback) end

---An animation that is written in a package.
---@class Transition
---@field playing boolean Whether it is under way. Read-only.
Transition = {}

---Replaces the value of the key that carries the label.
---@param label string
---@param value Vector2
function Transition:SetValue(label, value) end

---Plays it from the beginning.
---@param onComplete? fun()
function Transition:Play(onComplete) end

---Leaves everything where it is, without completing.
function Transition:Stop() end

---A plain shape.
---@class Graph : Widget
Graph = {}

---One with no size yet.
---@return Graph
function Graph.new() end

---Becomes a rectangle of that size, with its outline inside it.
---@param size Vector2
---@param lineWidth number
---@param lineColor Color
---@param fillColor Color
function Graph:DrawRect(size, lineWidth, lineColor, fillColor) end

---A texture stretched over the widget: a package's `<image>`.
---@class Picture : Widget
---@field texture Texture? What it shows. A picture without a size takes that of the texture.
Picture = {}

---One that shows nothing yet.
---@return Picture
function Picture.new() end

---Shows the image at an address.
---@class Loader : Picture
---@field url string "ui://<package>/<texture>", or the name of an external image.
Loader = {}

---One of the class that packages use.
---@return Loader
function Loader.new() end

---Text of one or more lines.
---@class Label : Widget
---@field text string `<color=#RRGGBB>...</color>` colours a part of it.
---@field color Color Of the rest.
---@field fontSize integer In pixels, up to 255.
---@field textSize Vector2 The room that the text takes. Read-only.
Label = {}

---An empty one, in white.
---@return Label
function Label.new() end

---A line of text that the user edits after touching it.
---@class TextInput : Label
---@field prompt string Shown faintly while there is no text.
TextInput = {}

---An empty one.
---@return TextInput
function TextInput.new() end

---Hears the user change the text. Assigning to `text` does not count.
---@param callback fun()?
function TextInput:OnChange(callback) end

---Hears the user press Enter.
---@param callback fun()?
function TextInput:OnSubmit(callback) end

---A push button or a toggle.
---@class Button : Container
---@field title string The text of its label called "title".
---@field selected boolean Whether it shows as selected.
---@field toggles boolean Whether a click selects and deselects it, which happens before the click is heard.
---@field clickSound AudioClip? Its own, else the default. It is only a setting.
Button = {}

---One with no look yet.
---@return Button
function Button.new() end

---Its children in a column that scrolls.
---@class List : Container
---@field selectedIndex integer? The selected child, from 1.
List = {}

---An empty one.
---@return List
function List.new() end

---Adds one of the item that the package gave it as `rows`.
---@return Widget
function List:AddItem() end

---Brings a child into view.
---@param index integer From 1.
function List:ScrollToItem(index) end

---Hears a click on a child, with its index.
---@param callback fun(index: integer)?
function List:OnItemClick(callback) end

---Shows one of several labels, and on a touch a drop-down to choose from.
---@class ComboBox : Button
---@field selectedIndex integer? The chosen item, from 1.
---@field value string That item's value; empty for none. Read-only.
ComboBox = {}

---Replaces the items. A label without a value is its own value.
---@param labels string[]
---@param values? string[]
function ComboBox:SetItems(labels, values) end

---Hears the user pick an item.
---@param callback fun()?
function ComboBox:OnChange(callback) end

---While it is enabled, a panel in the top-left corner shows draws, frame rate, device and memory.
---@class RuntimeStats : Component
---@field showTime number The seconds over which frames are averaged.
RuntimeStats = {}

---Reads the resolution, the render scale and the global `performanceMode` (0 to 3) again.
function RuntimeStats:updateData() end

--#endregion

--#region The helper library

---Small services that the framework does better than a script.
---@class FunctionUtil
FunctionUtil = {}

---0 is the macOS editor, 2 the Windows player, 7 the Windows editor, 8 an iPhone and 11 Android.
---@return integer
function FunctionUtil.GetRuntimePlatform() end

---"windows" also stands for every platform that has no name of its own.
---@return "mac"|"ios"|"android"|"windows"
function FunctionUtil.GetDevice() end

---Milliseconds since 1970 began in UTC, with their fraction.
---@return number
function FunctionUtil.GetTimeStamp() end

---The MD5 digest as 32 lower-case hexadecimal digits.
---@param text string
---@return string
function FunctionUtil.GetMd5(text) end

---The bytes as a gzip stream.
---@param bytes string
---@return string
function FunctionUtil.Compress(bytes) end

---The content of a gzip stream. One that is damaged or ends early is an error.
---@param bytes string
---@return string
function FunctionUtil.Decompress(bytes) end

---Puts the first value in the place of `{1}`, and so on. `{2=guest}` has a default for when there is no second value;
---any other unknown placeholder, like a nil among the values, becomes nothing. `\{` is a plain brace, and `{}` stays.
---@param template string
---@param values (string|number|nil)[]
---@return string
function FunctionUtil.ParseTemplate(template, values) end

---The name of the system's language: "English", "ChineseSimplified".
---@return string
function FunctionUtil.GetSystemLanguageString1() end

---On Android the language code ("en"), or for Chinese the whole tag ("zh-Hans-CN"). Elsewhere the language's name.
---@return string
function FunctionUtil.GetSystemLanguageString() end

---Logs the name of the system's language. The answer is always 1.
---@return integer
function FunctionUtil.GetSystemLanguage() end

---Adds a handler that always gives this answer when the view asks whether it may close.
---@param view WebView
---@param mayClose boolean
function FunctionUtil.SetWebViewOnShouldClose(view, mayClose) end

---Plays "video/<videoName>" of the search roots; a failure gets an error line. Each call adds its callback and its
---error line to the player for good.
---@param videoName string
---@param player VideoPlayer
---@param complete? fun(player: VideoPlayer)
function FunctionUtil.PlayVideo(videoName, player, complete) end

---The routine, not yet started, that prepares the full path and then plays it.
---@param player VideoPlayer
---@param url string
---@return Routine
function FunctionUtil.DelayPlayVideo(player, url) end

---Unpacks a zip archive into a folder, five entries a frame, beginning inside this call. The entries are taken in the
---order in which they lie in the archive's file. They may be stored, or packed with Deflate, bzip2, LZMA, xz or zstd,
---and a program may come before them; encrypted entries and those packed with Deflate64 are not read. Entries that would
---land outside the folder are passed over. A missing archive gets an error line and never completes.
---
---Entry names: one that its entry marks as UTF-8 is read as UTF-8, and is an error when it is not valid UTF-8. One
---without the mark is read as UTF-8 when it is valid UTF-8, and otherwise byte for byte in the old DOS code page, so a
---name in KOI8-R, CP1251 or GBK gets other characters than were meant but never the name of another entry.
---@param zipPath string
---@param outPath string
---@param complete? fun(result: string) Hears "success", "Zip is empty!!" or what went wrong, naming the archive and
---the entry: one that cannot be read, or whose folder or file cannot be made. An archive that was cut short gives every
---entry that lies whole before the cut, and then says where it ended.
---@param progress? fun(share: number) After each entry: how far into the archive's file its entries have been taken in,
---which only grows. It stays below 1, as the archive's list of entries comes last.
function FunctionUtil.UnZipFile(zipPath, outPath, complete, progress) end

---Whether the object is nil or has been destroyed.
---@param object? Object
---@return boolean
function FunctionUtil.IsNull(object) end

---Sets the click sound of buttons that have none of their own.
---@param clip? AudioClip
function FunctionUtil.SetDefaultButtonAudio(clip) end

---Lays a new override over the animator's controller, in which the last clip whose name contains `defaultAction` plays
---in place of the last whose name contains `entryAction`.
---@param animator Animator
---@param defaultAction string
---@param entryAction string
function FunctionUtil.ChangeDefaultAnimationClip(animator, defaultAction, entryAction) end

---A new material with a built-in shader, such as "Unlit/Color". An unknown path is an error.
---@param shaderPath string
---@return Material
function FunctionUtil.GetNewMatWithShader(shaderPath) end

---Adds the callback to an event of the player.
---@param player TimelinePlayer
---@param callback fun(player: TimelinePlayer)
---@param type integer 0 is stopped, 1 played and 2 paused. Others do nothing.
function FunctionUtil.SetPlayableDirectorHandler(player, callback, type) end

---The nearest point of the navigation mesh within the distance and the areas; false and zeros when there is none.
---@param x number
---@param y number
---@param z number
---@param maxDistance number
---@param areaMask integer One bit for each of the 32 areas; -1 for all.
---@return boolean found
---@return number x
---@return number y
---@return number z
function FunctionUtil.SampleNavMeshPosition(x, y, z, maxDistance, areaMask) end

---Where a point of the world lies in the UI. A point behind the camera has its screen point negated first.
---@param point Vector3
---@param sceneType? SceneType Whose camera looks; the active one for `NONE`, or when left out.
---@return Vector2
---@overload fun(x: number, y: number, z: number): number, number
function FunctionUtil.ConverToUIPoint(point, sceneType) end

---The same as two numbers.
---@param point Vector3
---@param sceneType? SceneType
---@return number x, number y
function FunctionUtil.ConverToUIPointNoGc(point, sceneType) end

---The same with the distance in front of the camera as z.
---@param point Vector3
---@param sceneType? SceneType
---@return Vector3
function FunctionUtil.ConverToUIPoint3(point, sceneType) end

---The same through any camera, with nothing negated behind it.
---@param x number
---@param y number
---@param z number
---@param camera Camera
---@return number x, number y
function FunctionUtil.ConverToUIPointByCam(x, y, z, camera) end

---A point on the screen in the widget's own coordinates.
---@param widget Widget
---@param point Vector2
---@return number x, number y
function FunctionUtil.GlobalToLocalNoGc(widget, point) end

---A point on the screen in the coordinates of the stage's root.
---@param x number
---@param y number
---@return number x, number y
function FunctionUtil.UIGlobalToLocal(x, y) end

---The other way round.
---@param x number
---@param y number
---@return number x, number y
function FunctionUtil.UILocalToGlobal(x, y) end

---`Stage.touchPosition` as two numbers.
---@return number x, number y
function FunctionUtil.GetStageTouchXY() end

---Turns the transform the share `t` of the way to facing along a direction.
---@param transform Transform
---@param x number
---@param y number
---@param z number
---@param t number From 0 to 1.
function FunctionUtil.QuaternionLerp(transform, x, y, z, t) end

---The vector, rotated.
---@param rotation Quaternion
---@param vector Vector3
---@return Vector3
function FunctionUtil.QuaternionMulVector(rotation, vector) end

---The rotation of `second` and then that of `first`.
---@param first Quaternion
---@param second Quaternion
---@return Quaternion
function FunctionUtil.QuaternionMul(first, second) end

---The x, y, z and w of the rotation that faces `forward`, with its up axis as near to `up` as can be.
---@param forward Vector3
---@param up Vector3
---@return Vector4
function FunctionUtil.QuaternionLookRotation(forward, up) end

---Rotates the transform by Euler angles.
---@param transform Transform
---@param x number
---@param y number
---@param z number
---@param space Space
function FunctionUtil.TransformRotate(transform, x, y, z, space) end

---One of the transform's axes in the world.
---@param transform Transform
---@param directionType integer 3 is right, 2 is up, and any other forward.
---@return number x, number y, number z
function FunctionUtil.GetObjDirection(transform, directionType) end

---Turns the transform's forward axis to a point in the world.
---@param transform Transform
---@param x number
---@param y number
---@param z number
function FunctionUtil.LookAt(transform, x, y, z) end

---Takes a layer out of the camera's culling mask. It never adds one.
---@param camera Camera
---@param layer integer
function FunctionUtil.SetCameraCullingMask(camera, layer) end

---Hands the callback a new texture with the widget's picture, in the next frame.
---@param widget Widget
---@param callback fun(texture: Texture2D)?
function FunctionUtil.ShotTexture(widget, callback) end

---The routine that does so, not yet started.
---@param widget Widget
---@param callback fun(texture: Texture2D)?
---@return Routine
function FunctionUtil.ShotTexture2(widget, callback) end

---A point from the first two numbers of each array.
---@param arrays number[][]
---@return Vector2[]
function FunctionUtil.ArrayToList(arrays) end

--#endregion

--#region Media, animators and navigation

---How a sound is stored.
---@enum AudioType
AudioType = {
    UNKNOWN = 0, -- Whichever of the others it turns out to be.
    WAV = 1, -- A .wav file.
    MPEG = 2, -- An .mp3 file.
    OGG_VORBIS = 3, -- An .ogg file.
}

---A decoded sound. Nothing plays it: the platform has no sound output.
---@class AudioClip : Asset
---@field channels integer 1 for mono, 2 for stereo. Read-only.
---@field frequency integer Samples a second. Read-only.
---@field sampleCount integer The samples of each channel. Read-only.
---@field length number In seconds. Read-only.
AudioClip = {}

---All samples, from -1 to 1, the channels interleaved.
---@return number[]
function AudioClip:GetSamples() end

---Decodes a video into a texture at the file's own pace, without its sound. docs/media.md lists the formats.
---@class VideoPlayer : Component
---@field url string A full path, in the file system or inside the package. Assigning it stops the player.
---@field texture Texture2D The current picture; the same object for all that this player plays. Read-only.
---@field material? Material Gets the picture as its "_MainTex".
---@field loop boolean Whether it starts over at the end.
---@field isPrepared boolean Whether the file is open. Read-only.
---@field isPlaying boolean Whether the pictures are running. Read-only.
---@field time number The seconds played. Read-only.
---@field length number In seconds; 0 until prepared. Read-only.
VideoPlayer = {}

---Opens the file and shows its first picture, by the next frame.
function VideoPlayer:Prepare() end

---Prepares first when it must. After the end it starts over.
function VideoPlayer:Play() end

---Holds the picture until `Play`.
function VideoPlayer:Pause() end

---Closes the file. The last picture stays.
function VideoPlayer:Stop() end

---Sets the one callback for when the file has been opened.
---@param callback? fun(player: VideoPlayer)
function VideoPlayer:OnPrepared(callback) end

---Sets the one callback for the end of the video, and of every pass of a loop.
---@param callback? fun(player: VideoPlayer)
function VideoPlayer:OnEndReached(callback) end

---Sets the one callback for a file that is missing or damaged. The player has stopped.
---@param callback? fun(player: VideoPlayer, message: string)
function VideoPlayer:OnFailed(callback) end

---A web view that asks before it closes. It shows no page.
---@class WebView : Component
---@field isOpen boolean True until it has closed. Read-only.
WebView = {}

---Opens it again.
function WebView:Open() end

---Asks every handler, and closes unless the last one says no.
---@return boolean closed
function WebView:RequestClose() end

---A named stretch of time in which transforms move and events fall.
---@class AnimationClip : Asset
---@field length number In seconds. Read-only.
---@field loop boolean Whether it starts over at its end. Read-only.
AnimationClip = {}

---A state machine for animators, written in a document as docs/media.md describes.
---@class AnimatorController : Asset
AnimatorController = {}

---The clips that its states play, each once.
---@return AnimationClip[]
function AnimatorController:GetClips() end

---The machine of another controller, with other clips in the place of some.
---@class AnimatorOverride : AnimatorController
AnimatorOverride = {}

---A layer over the controller as it is now, which is never changed.
---@param base AnimatorController
---@return AnimatorOverride
function AnimatorOverride.new(base) end

---The states that play a clip of that name in the base play this one instead.
---@param clipName string
---@param clip AnimationClip
function AnimatorOverride:Replace(clipName, clip) end

---Runs a controller's state machine on its object. It changes state at most once a frame.
---@class Animator : Component
---@field controller? AnimatorController The state and the parameters carry over to a new one that has the same names.
---@field speed number How fast clips play; 1 at first.
---@field state string The name of the current state. Read-only.
---@field clip? AnimationClip What the current state plays. Read-only.
Animator = {}

---The value of a parameter. An unknown one is an error.
---@param parameter string
---@return integer
function Animator:GetInteger(parameter) end

---Sets a parameter that transitions ask for. An unknown one is an error.
---@param parameter string
---@param value integer
function Animator:SetInteger(parameter, value) end

---Goes to the start of the state in the animator's next step, whatever the transitions say.
---@param state string
function Animator:Play(state) end

---Sets the one callback that hears the name of each state that is left.
---@param callback? fun(state: string)
function Animator:OnStateExit(callback) end

---Sets the one callback that hears each event of the clips.
---@param callback? fun(name: string, argument?: integer|string)
function Animator:OnClipEvent(callback) end

---Runs through a stretch of game time and stops. `FunctionUtil.SetPlayableDirectorHandler` listens to it.
---@class TimelinePlayer : Component
---@field duration number In seconds.
---@field time number The seconds played. Read-only.
---@field isPlaying boolean False while paused or stopped. Read-only.
TimelinePlayer = {}

---From the start, or from where it was paused.
function TimelinePlayer:Play() end

---Holds the time until `Play`.
function TimelinePlayer:Pause() end

---Goes back to the start.
function TimelinePlayer:Stop() end

---Says which area the meshes of its object and its descendants are when a surface is baked.
---@class NavArea : Component
---@field area integer From 0 to 31, or -1 for what cannot be walked on.
NavArea = {}

---Makes the meshes of its object and its active descendants walkable. It bakes them as it starts.
---@class NavSurface : Component
---@field agentRadius number How far the mesh keeps from walls and edges.
---@field agentHeight number The headroom that a walker needs.
---@field maxClimb number The highest step.
---@field maxSlope number The steepest ground, in degrees.
---@field cellSize number How finely edges are followed.
NavSurface = {}

---Takes the meshes and the settings anew. A failure is an error and keeps what was baked before.
function NavSurface:Bake() end

---Walks its object over a navigation surface, turning it the way it goes.
---@class NavAgent : Component
---@field speed number World units a second.
---@field angularSpeed number Degrees a second.
---@field baseOffset number How far the object's origin is above its feet.
---@field areaMask integer The areas that the next way may lead through; -1 for all.
---@field isStopped boolean While set, it stands still and keeps its way.
---@field destination Vector3 Where the way ends. Read-only.
---@field hasPath boolean Whether some of the way is left. Read-only.
NavAgent = {}

---Plans the way to the point, or to the nearest that can be reached.
---@param point Vector3
---@return boolean planned False when the agent stands on no surface.
function NavAgent:SetDestination(point) end

--#endregion

--#region The camera registry and scene entry

---A scene id divided by 1000.
---@enum SceneType
SceneType = {
    NONE = 0, -- No scene camera.
    CITY = 1, -- Ids 1000 to 1999.
    WORLD = 2, -- The world map.
    FIGHT = 3, -- A fight, seen at a slant.
    BATTLE = 4, -- A battle, seen from above.
}

---Owns the four scene cameras and stacks the UI camera on the active one. Its picks meet the ground, y = 0, and give
---the zero vector when they miss it or no camera is active.
---@class CameraManager : Object
---@field Instance CameraManager The one registry. Read-only.
CameraManager = {}

---Builds the four cameras, switched off. Start-up has done so; another call builds a second set and forgets the first.
function CameraManager:InitializeCamera() end

---Switches that camera on and the others off. `NONE` switches all off.
---@param sceneType integer
function CameraManager:ActiveCamera(sceneType) end

---The camera of a scene type; nil for `NONE`.
---@param sceneType integer
---@return Camera?
function CameraManager:getCamera(sceneType) end

---Its object, which also carries the `CityCamera`, `WorldCamera`, `FightCamera` or `BattleCamera`.
---@param sceneType integer
---@return SceneObject?
function CameraManager:getCameraObject(sceneType) end

---The camera activated last, even when it has been switched off since.
---@return Camera?
function CameraManager:getActiveCamera() end

---Stores the UI camera, and stacks it on the active camera unless the scene is "1000". The stage calls this.
---@param camera Camera?
---@param sceneName string
function CameraManager:setStageCamera(camera, sceneName) end

---The UI camera.
---@return Camera?
function CameraManager:getStageCamera() end

---Appends the UI camera to the active camera's stack, even when it is there already.
function CameraManager:setCameraStack() end

---Moves the UI camera onto another camera.
---@param camera Camera
function CameraManager:setStageCameraStack(camera) end

---Empties the active camera's stack, and that of the one given.
---@param camera? Camera
function CameraManager:ClearCameraStack(camera) end

---Lets the UI camera render by itself.
function CameraManager:setStageCameraBase() end

---Lets the UI camera render only as part of a stack.
function CameraManager:setStageCameraOverlay() end

---Sets the function that hears the ground point of a touch in the city or a fight.
---@param callback fun(x: number, y: number, z: number)?
function CameraManager:RegisterLuaCallback(callback) end

---Sets the six functions that hear the world camera, as `WorldCamera:SetTouchCallback` describes them.
---@param onBegin fun()?
---@param onTap fun()?
---@param onFrame fun()?
---@param onSwipeBegin fun()?
---@param onSwipeEnd fun(vx: number, vy: number)?
---@param onScale fun(value: number)?
function CameraManager:RegMoveLuaCallback(onBegin, onTap, onFrame, onSwipeBegin, onSwipeEnd, onScale) end

---Makes all cameras ignore input.
function CameraManager:LockMove() end

---Lets them answer to input again.
function CameraManager:UnlockMove() end

---Whether `LockMove` holds.
---@return boolean
function CameraManager:isLocked() end

---Makes the fight camera ignore the drag in progress.
function CameraManager:StopCameraMove() end

---Has no effect.
---@param index integer
---@param x number
---@param y number
---@param z number
function CameraManager:MoveCamera(index, x, y, z) end

---The ground under a screen point, in pixels from the bottom-left; with none, under the pointer.
---@param screenPoint? Vector2|Vector3
---@return Vector3
---@overload fun(self: CameraManager, x: number, y: number, z: number): number, number, number
function CameraManager:GetPlanePoint(screenPoint) end

---The ground under the pointer.
---@return number x
---@return number y
---@return number z
function CameraManager:GetMousePlanePoint() end

---The ground in the middle of the view.
---@return Vector3
function CameraManager:GetPlaneCenterPoint() end

---The same as numbers.
---@return number x
---@return number y
---@return number z
function CameraManager:GetPlaneCenterPoint2() end

---The ground under the world camera's corners: bottom-left, bottom-right, top-right, top-left. Nil when one misses.
---@return Vector3[]?
function CameraManager:GetCorners() end

---Switches the shadows of every light named "Directional Light".
---@param on boolean
function CameraManager:OpenOrCloseShadow(on) end

---Enters scenes by id. An entry that fails gets an error line and no callback, and can be asked for again.
---@class WorldManager : Object
---@field Instance WorldManager The one scene loader. Read-only.
---@field IsInWorld boolean The last entry has completed, and no `DisposeScene` followed. Read-only.
---@field EnteringWorld boolean Always false. Read-only.
WorldManager = {}

---Loads the bundle "scenes/<id>.ab" and its scene, activates the camera of the scene's type, and calls back. For the id
---asked for last it only calls back, at once, even while that scene is still loading.
---@param sceneId integer
---@param callback? fun(sceneId: integer)
function WorldManager:EnterWorld(sceneId, callback) end

---Loads a scene from a bundle that is loaded already, and touches no camera. The name must be a number.
---@param sceneName string
---@param callback? fun(sceneName: string)
function WorldManager:EnterSingleScene(sceneName, callback) end

---The routine behind `EnterSingleScene`, not yet started.
---@param sceneName string
---@param callback? fun(sceneName: string)
---@return Routine
function WorldManager:LoadSingleScene(sceneName, callback) end

---Clears `IsInWorld`. Nothing is unloaded.
---@param sceneType integer
function WorldManager:DisposeScene(sceneType) end

--#endregion

--#region Scene cameras

---What a touch in the city is on.
---@enum CitySceneClickType
CitySceneClickType = {
    building = 1, -- A UI object that is itself tagged "CityBuilding"; its ancestors' tags do not count.
    ui = 2, -- Any other UI object.
    other = 3, -- The scene.
    max = 4, -- Never reported.
}

---Pans, glides and zooms the city's camera inside the map. An orthographic camera zooms by size, a perspective one by
---view distance: the way along its line of sight to the ground.
---@class CityCamera : Component
---@field _initSize number The orthographic size at the first switch-on (900).
---@field _minSize number The smallest orthographic size (400).
---@field _maxSize number The largest orthographic size (1000).
---@field minCameraLen number The smallest view distance (80).
---@field maxCameraLen number The largest view distance (150).
---@field nCameraLen number The normal view distance, only kept for scripts (100).
---@field zeroX number The map's least x.
---@field zeroY number The map's least second coordinate: y or z, see `SetMoveType`.
---@field _maxW number The map's width.
---@field _maxH number The map's extent along the second coordinate.
---@field minMaxBoundScale number How far the allowed ground shrinks on each side at the closest zoom (20).
---@field CheckLimit boolean Whether a perspective camera's view is held inside the map (true).
---@field TouchMoveSpeed number World units of a drag for each pixel and unit of zoom (0.003).
---@field MoveSpeed number The same for the speed of a glide (0.003).
---@field MoveSlowSpeed number A glide's deceleration (5000). There is no glide unless it is above 0.
---@field moveRect Rect The screen area inside which the edge follow rests.
---@field isTouchUINotBuilding boolean The touch is on a UI object that is no building. Read-only.
---@field clickEvent fun(kind: integer)? Hears the `CitySceneClickType` of every touch.
---@field DragEvent fun(x: number, second: number)? Hears where a drag or glide is headed, before bounds.
---@field cameraMoveEvent fun()? Called after each step of a drag or glide.
---@field cameraSizeEvent fun(value: number)? Hears the orthographic size or the camera's height after a zoom step.
---@field cameraSlowMoveEndEvent fun()? Called when a glide has ended, or a zoom begins.
---@field cameraFollowCallback fun()? Called after each step of the edge follow.
CityCamera = {}

---Starts listening to touches. It runs by itself when the camera is switched on.
function CityCamera:OnEnable() end

---Stops listening to touches. It runs by itself when the camera is switched off.
function CityCamera:OnDisable() end

---Sets the camera that it serves. The registry has done so.
---@param camera Camera?
function CityCamera:SetCamera(camera) end

---The camera that it serves.
---@return Camera?
function CityCamera:GetCamera() end

---Sets the map's rectangle.
---@param x number
---@param y number
---@param width number
---@param height number
function CityCamera:SetMapSize(x, y, width, height) end

---The map lies in the x-y plane for 0, the default, and in the x-z plane otherwise.
---@param layout integer
function CityCamera:SetMoveType(layout) end

---Sets the three view distances.
---@param min number
---@param max number
---@param normal number
function CityCamera:SetCameraLen(min, max, normal) end

---How much zoom a pinch to twice the fingers' distance makes (500).
---@param speed number
function CityCamera:SetPinchSpd(speed) end

---Replaces the registry as the listener for a single finger that comes down off the UI.
---@param callback fun()?
function CityCamera:SetTouchCallback(callback) end

---Stops or allows zooming.
---@param locked boolean
function CityCamera:LockScale(locked) end

---Stops or allows drags and glides.
---@param locked boolean
function CityCamera:LockMove(locked) end

---Moves the camera as near to the position, or to where it is, as the map allows.
---@param position? Vector3
---@overload fun(self: CityCamera, x: number, y: number, z: number)
function CityCamera:SetInBounds(position) end

---True when the footprint is too wide for the polygon, which needs three points or more. Otherwise false, and the
---camera has been pushed back by as much as the footprint stuck out.
---@param polygon Vector3[]
---@param footprint Vector3[]
---@return boolean
function CityCamera:CheckIsOut(polygon, footprint) end

---Looks at the middle of the map, taking its origin as zero.
function CityCamera:SetCameraCenter() end

---Places the camera without bounds. A perspective one ignores the size.
---@param x number
---@param y number
---@param z number
---@param size number
function CityCamera:SetCameraPos(x, y, z, size) end

---Call it after a pinch, or the next wheel step starts from the farthest zoom.
function CityCamera:UpdateZoomPos() end

---Glides on as from a release at this velocity, in UI pixels a second.
---@param vx number
---@param vy number
function CityCamera:SwipEnd(vx, vy) end

---Stops a glide without its end callback.
function CityCamera:CameraStop() end

---Tells `clickEvent` what the touch is on.
function CityCamera:ClickCityObj() end

---Tags an object and all its descendants, so that a touch on any of them counts as one on a building. Where one stands
---for a widget (its `displayObject`, or an object with a `WorldPanel`), every widget inside that is tagged too, though
---their objects are not its children in the scene. What is added later keeps its own tag.
---@param root Transform
---@param tag string
function CityCamera:getchiild(root, tag) end

---The edge follow acts within these many pixels of the screen's edges, moving at most `speedLimit` a frame.
---@param dx number
---@param dy number
---@param speedLimit number
function CityCamera:SetMoveBorder(dx, dy, speedLimit) end

---From now on the view scrolls towards a pointer near the screen's edge. No lock stops it.
function CityCamera:StartFollow() end

---Ends the edge follow.
function CityCamera:StopFollow() end

---Sets `cameraFollowCallback`.
---@param callback fun()?
function CityCamera:SetFollowCallback(callback) end

---Takes one step of the edge follow.
---@param unused? any
function CityCamera:FollowTouchPoint(unused) end

---Reports gestures on the world map to scripts, which move the camera themselves.
---@class WorldCamera : Component
---@field _minFov number The low end of a range of the field of view, only kept for scripts (2).
---@field _maxFov number Its high end (2.8).
---@field _zoomPos number From 0 to 1 after a wheel step; the field of view after a pinch has begun.
---@field xSen number The factor of every move (0.01).
---@field ySen number A further factor of moves ahead (2).
---@field buildingTag string UI objects that carry this tag themselves do not count as UI ("CityBuilding").
---@field isTouchUINotWorldObj boolean The touch is on a UI object that does not carry that tag itself. Read-only.
WorldCamera = {}

---Starts listening to touches. It runs by itself when the camera is switched on.
function WorldCamera:OnEnable() end

---Stops listening to touches. It runs by itself when the camera is switched off.
function WorldCamera:OnDisable() end

---Sets the camera that it serves. The registry has done so.
---@param camera Camera?
function WorldCamera:SetCamera(camera) end

---The camera that it serves.
---@return Camera?
function WorldCamera:GetCamera() end

---Adds a layer to what the camera sees.
---@param layer integer
function WorldCamera:ShowLayer(layer) end

---Takes a layer out of what the camera sees.
---@param layer integer
function WorldCamera:HideLayer(layer) end

---Replaces the registry as the listener for: a single finger coming down; the last finger leaving, unless from a pinch;
---each frame; a swipe's begin; its end; and a pinch, with 1 minus its scale, or the wheel, with 0.
---@param onBegin fun()?
---@param onTap fun()?
---@param onFrame fun()?
---@param onSwipeBegin fun()?
---@param onSwipeEnd fun(vx: number, vy: number)?
---@param onScale fun(value: number)?
function WorldCamera:SetTouchCallback(onBegin, onTap, onFrame, onSwipeBegin, onSwipeEnd, onScale) end

---Moves by x sideways and z ahead along the ground; y is not used. Returns what `GetMoveXYZ` does.
---@param x number
---@param y number
---@param z number
---@return number x
---@return number y
---@return number z
function WorldCamera:MoveTo(x, y, z) end

---That move along the camera's own axes and before `xSen`, without making it.
---@param x number
---@param y number
---@param z number
---@return number x
---@return number y
---@return number z
function WorldCamera:GetMoveXYZ(x, y, z) end

---Moves by `xSen` times this along the camera's own axes.
---@param x number
---@param y number
---@param z number
function WorldCamera:TranslateXYZ(x, y, z) end

---Whether all four corners of the view meet the ground, and the corners up to the first that does not.
---@return boolean complete
---@return Vector3[] corners
function WorldCamera:GetCorners() end

---Pans the fight's camera, and zooms it by its field of view.
---@class FightCamera : Component
---@field _minFov number The smallest field of view (7).
---@field _maxFov number The largest field of view (10.5).
---@field minSize number The same as `_minFov`.
---@field maxSize number The same as `_maxFov`.
---@field cameraFieldOfView number The camera's field of view.
---@field CheckLimit boolean Whether the view is held inside the polygon. Switching the camera off clears it.
---@field MoveParma number The factor of a drag (0.02).
---@field PinchParma number The factor of a pinch (5).
---@field PinchParmaPC number The factor of the wheel (1).
FightCamera = {}

---Starts listening to touches. It runs by itself when the camera is switched on.
function FightCamera:OnEnable() end

---Stops listening to touches. It runs by itself when the camera is switched off.
function FightCamera:OnDisable() end

---Sets the camera that it serves. The registry has done so.
---@param camera Camera?
function FightCamera:SetCamera(camera) end

---The camera that it serves.
---@return Camera?
function FightCamera:GetCamera() end

---Adds a layer to what the camera sees.
---@param layer integer
function FightCamera:ShowLayer(layer) end

---Takes a layer out of what the camera sees.
---@param layer integer
function FightCamera:HideLayer(layer) end

---Replaces the registry as the listener for a single finger that comes down off the UI.
---@param callback fun()?
function FightCamera:SetTouchCallback(callback) end

---Ignores drags until the finger is lifted.
function FightCamera:StopMove() end

---Call it after a pinch, or the next wheel step starts from the widest view.
function FightCamera:resizeZoom() end

---The allowed ground; nil for none. Any list is kept, and copied. While `CheckLimit` is on, one of fewer than three
---points makes each drag and zoom an error that leaves the camera where it is.
---@param polygon Vector3[]?
function FightCamera:SetPointCfg(polygon) end

---The ground under the view's corners; nil when one misses.
---@return Vector3[]?
function FightCamera:GetCameraToMapPoint() end

---True when the footprint is too wide for the polygon, which needs three points or more. Otherwise false, and the
---camera has been pushed back by as much as the footprint stuck out.
---@param polygon Vector3[]
---@param footprint Vector3[]
---@return boolean
function FightCamera:CheckIsOut(polygon, footprint) end

---Reports taps and drags in a battle to scripts, which move the camera themselves.
---@class BattleCamera : Component
---@field rayDistance number How far a tap reaches (1000).
---@field cameraDragSpeed number Only kept for scripts (5).
---@field clickLayer string The only layer that a tap can hit ("SingleBattleTouchable"); empty for the default layers.
---@field cameraBound Vector4 The allowed ground: least x, greatest x, greatest z, least z.
---@field TouchSceneObj fun(object: SceneObject)? Hears the object whose collider was tapped.
---@field TouchScenePoint fun(x: number, y: number, z: number)? Then hears the point that was hit.
---@field DragEnd fun()? Called when a press that began off the UI ends 5 pixels or more away.
BattleCamera = {}

---Sets the camera that it serves. The registry has done so.
---@param camera Camera?
function BattleCamera:SetCamera(camera) end

---The camera that it serves.
---@return Camera?
function BattleCamera:GetCamera() end

---Adds a layer to what the camera sees.
---@param layer integer
function BattleCamera:ShowLayer(layer) end

---Takes a layer out of what the camera sees.
---@param layer integer
function BattleCamera:HideLayer(layer) end

---Moves the view inside `cameraBound`. On an axis where it sticks out on both sides, it is mirrored about the middle.
function BattleCamera:SetBound() end

---Keeps a mask camera 5 degrees wider than the city camera, and publishes "_CityFogCameraMatrix" for fog shaders.
---@class CityFogMaskCamera : Component
---@field _mipLv integer Only kept for scripts (2).
CityFogMaskCamera = {}

---Sets `_mipLv`.
---@param level integer
function CityFogMaskCamera:SetMipLv(level) end

---Sets the camera to follow.
---@param camera Camera?
function CityFogMaskCamera:SetCityCamera(camera) end

---Sets the mask camera, and the one layer that it sees.
---@param camera Camera?
---@param layerName string
function CityFogMaskCamera:SetMaskCamera(camera, layerName) end

---Stores an angle that nothing reads.
---@param degrees number
function CityFogMaskCamera:SetCameraRotDeg(degrees) end

---Makes the mask camera see this layer alone.
---@param layerName string
function CityFogMaskCamera:SetCameraCullLayer(layerName) end

--#endregion

--#region Shadows and fog

---Keeps a map of the ground around the view in a texture, and renders it only when the view has left it, a while after
---a zoom, or on request. See world-map.md.
---@class FootprintCamera : Component
---@field _mainCamera Camera? The view camera. Left unset, it is found at the start.
---@field _sceneType SceneType Whose camera to look for. Read at the start.
---@field _nearCamPlane number The near clip distance of the map's camera. Read at the start.
---@field _farCamPlane number Its far clip distance. Read at the start.
---@field _defaultCamSize number Its first size: half the side of the map, in world units. Read at the start.
---@field _floorHeight number The height of the ground. Read at the start.
---@field _maxUpdateCamSize number The largest size. The map is off while the view needs more.
---@field _minUpdateCamSize number The smallest size.
---@field _updateCamSizeUnit number The step in which the size changes.
---@field _maxCamHeight number The map is off while the view camera is higher. 0 or less sets no limit.
---@field _camSizeUpdateRenderTimeDelay number Seconds from a change of size to its render.
FootprintCamera = {}

---The live shadow map, of the vegetation and all else on the layer "StaticShadowMapCaster".
---@class StaticShadowMapMaker : FootprintCamera
---@field _globalOpen boolean Static: the master switch. A component that starts while it is off stays off.
---@field _staticShadowMap RenderTexture? Static: the map.
---@field _shadowResolution integer Static: the map's side in pixels, read when it is made.
---@field _mainDirLight Light? The light whose angles the map's camera takes at the start.
---@field _mainDirLightAngle Vector3 The angles to take without a light.
---@field _dirLightCameraHeight number The height at which the map's camera stands.
---@field _stg SceneTreeGrassManager? The vegetation to draw into the map. Left unset, it is found at the start.
---@field _baseBias number "_SSMBaseBias", from the next render on.
---@field _maxBias number "_SSMMaxBias", likewise.
---@field _cutOff number "_SSMClipValue", likewise.
---@field _shadowStrength number "_SSMShadowStrength", likewise.
StaticShadowMapMaker = {}

---Asks for a render after that many seconds, unless one is due sooner.
---@param delay number
function StaticShadowMapMaker.ForceRender(delay) end

---The fog mask, of what lies on the layer "CityFogMask". It also sets the view camera's near clip distance.
---@class FogMapMaker : FootprintCamera
---@field _globalOpen boolean Static: the master switch.
---@field _fogMap RenderTexture? Static: the mask.
---@field _FogMapResolution integer Static: the mask's side in pixels, read when it is made.
---@field _fogCameraHeight number The height at which the mask's camera stands.
---@field _camMinNearPlane number The view camera's near clip distance at `_minCamHeightCfg` and below.
---@field _camMaxNearPlane number The same at `_maxCamHeightCfg` and above.
---@field _minCamHeightCfg number The height from which the near clip distance grows.
---@field _maxCamHeightCfg number The height up to which it grows.
---@field _updateNearPlane boolean Whether the near clip distance is set at all.
FogMapMaker = {}

---Asks for a render after that many seconds, unless one is due sooner. Call it when you have changed the layer.
---@param delay number
function FogMapMaker.ForceRender(delay) end

---The settings that both fogs have. Each is passed to the fog's material, whose shader gives it its meaning.
---@class FogVolume : VolumeComponent
---@field EnableEffect BoolParameter The fog is drawn only while this is true.
---@field FogStartHeight FloatParameter "_FogStartHeight" of the height fog, "_sFadeHeight" of the mask fog.
---@field FogIntensity FloatParameter "_FogIntensity" of the height fog, "_sFadePower" of the mask fog.
---@field FogColor ColorParameter "_FogColor" of the height fog, "_FogFadeColor" of the mask fog.
FogVolume = {}

---The settings of the height fog.
---@class HeightFogVolume : FogVolume
---@field FogHeight FloatParameter "_FogHeight".
---@field BlurEdge FloatParameter "_BlurScale".
---@field FogA FloatParameter "_FogA".
---@field FogFeq FloatParameter "_FogFeq".
HeightFogVolume = {}

---The settings of the fog that the fog mask clears.
---@class CityMaskFogVolume : FogVolume
---@field FogEndHeight FloatParameter "_FogEndHeight".
---@field FogNoiseAmount FloatParameter "_NoiseAmount".
---@field FogSpeedX FloatParameter "_NoiseSpeedX".
---@field FogSpeedZ FloatParameter "_NoiseSpeedY".
---@field FogNoiseSize FloatParameter "_MapUnitSize".
---@field FogUpColor ColorParameter "_FogUpColor".
---@field FogBlinkColor ColorParameter "_BlinkColor".
---@field BlinkSpd FloatParameter "_BlinkSpd".
CityMaskFogVolume = {}

---Switches renderer features by name. It survives scene loads. Its methods are errors while it has no list.
---@class RenderDataManager : Component
---@field Instance RenderDataManager The one in the scene, or a new one. Read-only.
---@field Persistent boolean Whether it outlives the scene that holds it, as the scene set it.
---@field rendererDataList RendererAsset[]? The assets to search; nil until the scene or a script gives it a list.
RenderDataManager = {}

---Switches the features named "HFog".
---@param status boolean
function RenderDataManager:ActiveFog(status) end

---Switches the features of exactly that name.
---@param status boolean
---@param name string
function RenderDataManager:ActiveFeature(status, name) end

---Gives the material to each "HFog" that has none. An error when one is no height fog, or its asset is not in use.
---@param material Material?
function RenderDataManager:SetHFogMat(material) end

--#endregion

--#region Vegetation and territories

---A ground tile, and where its record is found.
---@class TileXZItem : Object
---@field x integer Its column.
---@field z integer Its row.
---@field id integer x + z * the code offset.
---@field abPath string The name of its bundle.
---@field templatePath string The name of its asset.
TileXZItem = {}

---The levels of detail. Only `close` is drawn.
---@enum SceneTreeGrassLodLevel
SceneTreeGrassLodLevel = {
    close = 1, -- The finest.
    mid = 5, -- Coarser.
    far = 10, -- The coarsest.
}

---The distance at which a level of detail begins. The framework only stores it.
---@class LodDistance
---@field lv SceneTreeGrassLodLevel The level.
---@field distance integer In world units.
LodDistance = {}

---One with level and distance 0.
---@return LodDistance
function LodDistance.new() end

---Streams and shows the trees, grass and big objects of the tiles in view. See world-map.md.
---@class SceneTreeGrassManager : Component
---@field _open boolean Static: whether it streams and draws in each frame.
---@field _openGrass boolean Static: whether trees and grass are shown.
---@field _openSceneStaticObj boolean Static: whether big objects are shown.
---@field _receiveShadowStatus integer Static, for instanced mode: 1 never receive, 2 always, else as the LOD item says.
---@field _castShadowStatus integer Static: 1 never cast; 2 always; 3 all on layer 0, casting only where the LOD item's layer is "StaticShadowMapCaster"; else as the item says.
---@field _useGpuInstancingNew boolean Static: draw instanced batches in place of pooled scene objects.
---@field VERSION_100 boolean Static: for the scripts alone.
---@field VERSION_DAY_NIGHT boolean Static: for the scripts alone.
---@field _rectCorner Vector4 The grid: min x, min z, max x, max z.
---@field _planePosY number The height of the ground. Read when the component is enabled.
---@field _unitLength integer The side of a tile, at least 1.
---@field _templateNameFormat string A tile's asset, with "{0}" for its row and "{1}" for its column. Streaming keeps the first.
---@field _abNameFormat string A tile's bundle, likewise.
---@field _fpsABNums integer The most requests in flight at once.
---@field _codeOffset integer What a row counts for in a tile's id. Streaming keeps the first.
---@field _tileNeedLoadList integer[] The ids of the tiles that have a record. Streaming keeps the first list.
---@field _sceneType SceneType Whose camera to follow. Read when the component is enabled.
---@field _bigObjNum integer The ids of big objects lie below this. Read when the component is created.
---@field _lodDistances LodDistance[] Sorted by level when the component is created.
---@field _staticShadowCasterLayer integer The number of the layer "StaticShadowMapCaster".
---@field _errorLogCount integer How many more drawing errors are logged.
---@field _visibleMask table<integer, boolean> A tile that is listed is neither loaded nor drawn, whatever its flag.
SceneTreeGrassManager = {}

---Draws the current tiles in this frame, for one camera or for all. The manager calls it by itself.
---@param camera? Camera
function SceneTreeGrassManager:TreeGrassRender(camera) end

---In object mode, applies `_castShadowStatus` to the objects that are shown already.
function SceneTreeGrassManager:UpdateLastFrameStaticObjShadowFlag() end

---The tiles under a quad that have a record, by column and then by row.
---@param camRect Vector2[] Four points of the ground, as (x, z).
---@return TileXZItem[]
function SceneTreeGrassManager:GetRectNeedTileIds(camRect) end

---Releases the records and bundles of the tiles that are out of view, and in object mode the hidden objects.
---Nothing else releases the records.
function SceneTreeGrassManager:DisposeOutViewAB() end

---How many tiles in view waited for a free request in the latest frame.
---@return integer
function SceneTreeGrassManager:GetCurWaitingLoadingABNum() end

---Enters tiles in `_visibleMask`.
---@param mask integer[] Tile ids.
---@param vis boolean The flag to store.
---@param isInit boolean Whether to empty the mask first.
function SceneTreeGrassManager:SetVisibleMask(mask, vis, isInit) end

---Decodes the territory outlines that the game server sends, and builds meshes from them. See world-map.md.
---@class JtldManger : Object
---@field Instance JtldManger The only one. Read-only.
---@field _dirColors Color[] The four colours of fade points, towards (-x, -z), (-x, +z), (+x, +z) and (+x, -z).
---@field _defaultColor Color The colour of outline points.
JtldManger = {}

---Decodes a buffer with ready-made bands and rectangles, and returns its record's id. A damaged one is an error.
---@param bytes string?
---@return integer
function JtldManger:DecodeData(bytes) end

---The same for a buffer with nothing but the bands' points.
---@param bytes string?
---@return integer
function JtldManger:DecodeData2(bytes) end

---A new mesh of a record's band: the first variant for a corps id from 1 up, else the second. Nil for an unknown id.
---@param id integer
---@param corpsId integer
---@return Mesh?
function JtldManger:CreateJtldMesh(id, corpsId) end

---The same for the rectangles that fill the territory.
---@param id integer
---@param corpsId integer
---@return Mesh?
function JtldManger:CreateJtldLodMesh(id, corpsId) end

---Drops every record. Their ids are not given out again, and their meshes stay.
function JtldManger:ClearData() end

---The one of `_dirColors` for the side of `s` on which `e` lies.
---@param s Vector3
---@param e Vector3
---@return Color
function JtldManger:GetDirectColor(s, e) end

---x1 * z2 - z1 * x2.
---@param x1 number
---@param z1 number
---@param x2 number
---@param z2 number
---@return number
function JtldManger:CrossDic(x1, z1, x2, z2) end

---Builds a band from rings of points, as `DecodeData2` does.
---@param vertices Vector3[]
---@return integer[] triangles
---@return Vector2[] uvs
---@return Color[] colors
function JtldManger:KRVTCreateDataWithServerVertices(vertices) end

---Appends the two triangles between two outline points and their fade points. The indices count from 0.
---@param vertices Vector3[]
---@param pIndex integer
---@param cFadeIndex integer
---@param cIndex integer
---@param nFadeIndex integer
---@param triangles integer[]
function JtldManger:InsertTriangles(vertices, pIndex, cFadeIndex, cIndex, nFadeIndex, triangles) end

--#endregion

--#region Animation and effects

---A clip: a stretch of its model's time line.
---@class AnimationData
---@field startNum number In seconds at speed 1. Read-only.
---@field endNum number In seconds at speed 1. Read-only.
---@field isLoop boolean Whether it repeats; if not, it completes and the next clip may follow. Read-only.
AnimationData = {}

---What an action's number means.
---@class ActIdToName
---@field id integer The action's number.
---@field act string The clip to play.
---@field nextAct string The clip to play when that completes. May be empty.
ActIdToName = {}

---An action with the id 0 and no clips.
---@return ActIdToName
function ActIdToName.new() end

---Keeps the models' clip tables and the action table. See docs/animation.md.
---@class AnimationDataManager
---@field Instance AnimationDataManager The one manager. Read-only.
AnimationDataManager = {}

---Calls back with the clips of a text asset, at once when they are known. A missing or malformed table gets error lines
---and no callback.
---@param assetName string
---@param callback fun(clips: table<string, AnimationData>)
function AnimationDataManager:LoadAnimationConfig(assetName, callback) end

---A copy of the action, or nil.
---@param id integer
---@return ActIdToName?
function AnimationDataManager:GetActIdToName(id) end

---Adds the actions, each in the place of any with its id.
---@param actions ActIdToName[]
function AnimationDataManager:SetActIdToNames(actions) end

---Sets the bundle of the tables that are loaded from now on ("objs/things/low_anmcfg.ab").
---@param bundle string
function AnimationDataManager:SetDefaultAbName(bundle) end

---Tells the shader of the renderer on its object which clip to play.
---@class AnimationControl : Component
---@field animationCfg string The clip table's asset name. It is read once, when the object is first active.
---@field blendSpeed number How much of a cross-fade passes in a second (3).
---@field aniSpeed number Places a new clip and times its completion (1). `ChangeSpeed` sets it.
AnimationControl = {}

---Plays a clip from its start, by name or by action id. One that does not loop is followed by `next`; by id that is
---the action's own `nextAct` unless `nextId` is an action. An unknown id is an error, and an unknown name is not
---played.
---Before the table has come, the last request waits for it.
---@param name string
---@param next? string
---@param off? number Has no effect.
---@param blend? boolean Whether the clip before fades out.
---@overload fun(self: AnimationControl, id: integer, nextId?: integer, off?: number, blend?: boolean)
function AnimationControl:ChangeAnimation(name, next, off, blend) end

---Sets the speed of the clip and of its events. The pose jumps, and a pending completion keeps its time.
---@param speed number
function AnimationControl:ChangeSpeed(speed) end

---What `ChangeSpeed` was last given; 0 before that.
---@return number
function AnimationControl:GetSpeed() end

---Holds the pose, provided that the speed is 1. Events and the clip's completion go on.
function AnimationControl:Frezz() end

---Plays on from the held pose.
function AnimationControl:Resume() end

---Fires a model's timed events, each once for every pass of its clip.
---@class AnimationEventRecv : Component
AnimationEventRecv = {}

---Adds an event at that many seconds into the clip, unless the clip has one of that name.
---@param clip string
---@param name string
---@param time number
---@param id? integer Other than 0, it goes to the numbered callback in place of the name.
function AnimationEventRecv:AddEvent(clip, name, time, id) end

---Sets the function that hears named events.
---@param callback fun(name: string)?
function AnimationEventRecv:SetLuaCallback(callback) end

---Sets the function that hears numbered events.
---@param callback fun(id: integer)?
function AnimationEventRecv:SetLuaIntCallback(callback) end

---Says which clip plays and how long it is, as `AnimationControl` does. Another clip that has events restarts them.
---@param clip string
---@param length number
function AnimationEventRecv:SetMaxAnimationTime(clip, length) end

---Sets the speed of the event clock; 0 stops it.
---@param speed number
function AnimationEventRecv:SetSpeed(speed) end

---Forgets the callbacks, the events and the current clip.
function AnimationEventRecv:ClearInit() end

---Calls the numbered or the named callback now. An animator's clip events of this name come here too.
---@param event integer|string
function AnimationEventRecv:AnimationEvent(event) end

---Advances the clock by the frame's time once more, and fires what is due. It runs by itself in every frame.
function AnimationEventRecv:OnFrame() end

---Names its object as a point to attach things to.
---@class HolderPoint : Component
---@field holderName string The point's name.
---@field index integer Its number.
HolderPoint = {}

---@enum BlurType
BlurType = {
    Normal = 0, -- The camera's image is blurred until `DisabledBlurRender`.
    ScreenShot = 1, -- One blurred picture is handed to the callback.
}

---The settings of a blur. Fill in all four.
---@class BlurData
---@field blur_size number The kernel's base width.
---@field blur_iteration integer How often the image is blurred, up to 256.
---@field blur_down_sample integer The divisor of the image's width and height, from 1.
---@field blur_spread number How much of the base width each iteration adds.
BlurData = {}

---With 0 in every field.
---@return BlurData
function BlurData.new() end

---Blurs what the camera on its object shows, or the finished screen.
---@class ScreenBlurEffect : Component
---@field blur_mat Material? Blurs across in pass 0 and up and down in pass 1, by "_BlurSize".
---@field blur_iteration integer As in `BlurData`. Each request sets it.
---@field blur_spread number As in `BlurData`. Each request sets it.
---@field blur_down_sample integer As in `BlurData`. Each request sets it.
---@field render_blur_effect boolean A lasting blur is requested. No screenshot is taken meanwhile.
---@field render_blur_screenShot boolean A screenshot is requested.
ScreenBlurEffect = {}

---Requests a blur of the camera's image, which does not hold the UI, and enables the component.
---@param type BlurType
---@param data? BlurData Without it: size 1, 4 iterations, a quarter of each side, spread 1.
---@param callback? fun(screenshot: RenderTexture) Replaces a pending one. Call `GiveBack` when the picture has served.
function ScreenBlurEffect:EnableBlurRender(type, data, callback) end

---The same, and when no camera on the object answers the screenshot first with its own image, which holds no UI,
---it is of the finished screen, UI and all, at the end of this frame.
---@param type BlurType
---@param data? BlurData
---@param callback? fun(screenshot: RenderTexture)
function ScreenBlurEffect:EnableBlurRenderCapture(type, data, callback) end

---The routine that `EnableBlurRenderCapture` starts. Any component may run it.
---@return Routine
function ScreenBlurEffect:CaptureBlur() end

---Drops the requests and disables the component.
function ScreenBlurEffect:DisabledBlurRender() end

---Turns its object about the vertical axis, over several frames.
---@class LookAtSmooth : Component
LookAtSmooth = {}

---Starts a turn towards a point of the world.
---@param point Vector3
---@overload fun(self: LookAtSmooth, x: number, y: number, z: number)
function LookAtSmooth:LookAt(point) end

---Ends the turn where it is.
function LookAtSmooth:StopLookAt() end

---Sets the degrees a second (360) of the turns that start from now on.
---@param speed number
function LookAtSmooth:SetRotateSpeed(speed) end

---@enum LookStareType
LookStareType = {
    lockY = 1, -- Turns about the vertical axis.
    onlyY = 2, -- Keeps its heading, and only tilts.
}

---Keeps its object facing a target.
---@class LookStare : Component
---@field Target Transform? What to face.
---@field MaxAngle number The highest tilt, in degrees above the horizontal (60).
---@field MinAngle number The lowest tilt (0).
---@field Speed number Times the frame's length, the share of the remaining turn that a frame makes (360).
---@field LookType LookStareType How it follows.
---@field lookType LookStareType The same as `LookType`.
---@field IsReseting boolean Set by `Reset`, and cleared when that arrives. Clearing it ends the reset.
LookStare = {}

---In the mode `lockY`, turns to a direction. A target ends that in the next frame, and leaves `IsReseting` set.
---@param direction Vector3
function LookStare:Reset(direction) end

---Says what kind of ground its object is.
---@class TerrainTag : Component
---@field TagName string The tag.
---@field _terrainTag string The same as `TagName`.
TerrainTag = {}

---Draws a ribbon along the way its object has come. It starts afresh when it is enabled.
---@class TrailRenderer : Renderer
---@field time number The seconds for which a point of the way is shown.
---@field widthMultiplier number Scales the ribbon's width.
---@field startColor Color At the object.
---@field endColor Color At the tail.
TrailRenderer = {}

---Forgets the way so far, as after a jump.
function TrailRenderer:Clear() end

--#endregion
