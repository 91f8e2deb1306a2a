---@meta
-- All that Marchland shows to scripts. Give this folder to a Lua language server as a library.

--#region Values and the application

--#endregion

--#region The scene

--#endregion

--#region Services, files and the host

--#endregion

--#region Bundles and the object pool

--#endregion

--#region HTTP

--#endregion

--#region Graphics

--#endregion

--#region The UI toolkit

--#endregion

--#region The helper library

--#endregion

--#region Media, animators and navigation

--#endregion

--#region The camera registry and scene entry

--#endregion

--#region Scene cameras

--#endregion

--#region Shadows and fog

--#endregion

--#region Vegetation and territories

--#endregion

--#region Animation and effects

--#endregion
