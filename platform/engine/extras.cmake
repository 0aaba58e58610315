# Images, textures, drawing, tile maps, labels, settings and polygons, over
# libpng, FreeType, tinyxml2 and zlib.
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(ENGINE_TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_sources(platform_engine PRIVATE
  core/ActionCamera.cpp
  core/AtlasNode.cpp
  core/AutoPolygon.cpp
  core/DrawNode.cpp
  core/GridAction.cpp
  core/Label.cpp
  core/LayerColor.cpp
  core/LayerMultiplex.cpp
  core/MotionStreak.cpp
  core/ParticleBatchNode.cpp
  core/ParticleSystem.cpp
  core/PointArray.cpp
  core/PolygonInfo.cpp
  core/ReverseTime.cpp
  core/SpriteBatchNode.cpp
  base/Properties.cpp
  base/UserDefault.cpp
  experimental/TMXTiledMap.cpp
  platform/Image.cpp
  renderer/Texture2D.cpp
  renderer/TextureCache.cpp
  tilemap/TMXLayer.cpp
  tilemap/TMXMapInfo.cpp
)
target_link_libraries(platform_engine PUBLIC PNG::PNG Freetype::Freetype ZLIB::ZLIB PkgConfig::ENGINE_TINYXML2)
