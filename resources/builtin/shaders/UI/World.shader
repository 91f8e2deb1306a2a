@name UI/World
@queue 3000

@pass
@blend premultiplied
@cull off
@depth-write off
@depth-offset -1 -1
@vertex
#include "ui_vertex.glsl"
@fragment
#include "ui_fragment.glsl"
