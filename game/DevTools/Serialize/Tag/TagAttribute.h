#pragma once
// Marks a field as a tag name for authoring tools. No members, no effect on behaviour.

struct TagAttribute {};
