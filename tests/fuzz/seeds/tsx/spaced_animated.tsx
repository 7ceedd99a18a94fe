<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="spaced" tilewidth="16" tileheight="16" spacing="2" margin="1" tilecount="6" columns="3">
 <tileoffset x="-2" y="3"/>
 <image source="../tiles.png" width="56" height="38"/>
 <tile id="1">
  <properties>
   <property name="solid" type="bool" value="true"/>
   <property name="cost" type="int" value="3"/>
  </properties>
  <animation>
   <frame tileid="1" duration="100"/>
   <frame tileid="2" duration="100"/>
  </animation>
 </tile>
</tileset>
